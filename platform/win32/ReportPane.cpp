/*
 * Shows report text in a scrollable child window and lets the user select and copy it. Proc leads
 * each window message to its object, and Handle turns it into a change of scroll position, size or
 * selection followed by an invalidation; Paint later draws the affected rows from that state. The
 * vertical position counts lines, the horizontal one pixels. UpdateScrollBars clamps both, so a
 * change of text, font or size has to pass through it. The character cell measured in SetDpi is
 * the unit for hit testing, scrolling and drawing alike.
 */
#include "platform/win32/ReportPane.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KelvaneReportPane";
constexpr int kMarginPixels = 4;
constexpr int kWheelLines = 3;
constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuSelectAll = 2;

// The static initializer runs once per process, so later panes reuse the class that the first one
// registered.
void RegisterPaneClass(WNDPROC proc) {
    static const bool registered = [proc] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.style = CS_DBLCLKS;
        c.lpfnWndProc = proc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32513));  // the I-beam
        c.lpszClassName = kClassName;
        return RegisterClassExW(&c) != 0;
    }();
    (void)registered;
}

// The high bit of GetKeyState means the key is down; the low bit is just the toggle state.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Passing this to CreateWindowExW lets Proc link window and object at WM_NCCREATE, so messages
// sent during creation already reach Handle. Until SetDpi runs the cell size is 1 by 1, which
// keeps the divisions defined.
ReportPane::ReportPane(HWND parent, int id, RECT place, int points, double dpi) : points_(points) {
    RegisterPaneClass(Proc);
    window_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL,
                        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    SetDpi(dpi);
}

void ReportPane::SetDpi(double dpi) {
    // Paint and the measuring below put the previous font back into their DC, so the old font is
    // selected nowhere and can go.
    if (font_) DeleteObject(font_);
    // A negative height asks for the character height without internal leading. A point is 1/72
    // inch: 10 points at 96 dpi give 13.33, rounded to 13 pixels.
    font_ = CreateFontW(-static_cast<int>(std::lround(points_ * dpi / 72)), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                        ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                        L"Courier New");
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE cell{};
    GetTextExtentPoint32W(dc, L"M", 1, &cell);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    // Both sizes are divisors elsewhere, so neither may become 0.
    charWidth_ = std::max<int>(1, cell.cx);
    lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    // Another cell size changes how many lines fit and how wide the text is, so the position is
    // clamped anew before the repaint.
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

ReportPane::~ReportPane() {
    if (window_) {
        // With the user data cleared, the messages sent by DestroyWindow go to DefWindowProcW and
        // not to an object being torn down. If the parent destroyed the pane earlier, window_ is
        // already null.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(font_);
}

LRESULT CALLBACK ReportPane::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<ReportPane*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Set here because CreateWindowExW has not returned yet when Handle first needs the
        // window.
        self->window_ = window;
    }
    auto* self = reinterpret_cast<ReportPane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // No object is linked before WM_NCCREATE or after the destructor has cut the link.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // The last message a window gets. Cutting the link on both sides lets the object outlive its
    // window without destroying it a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT ReportPane::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // every pixel is painted by Paint
        case WM_SIZE:
            UpdateScrollBars();
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
        case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
        case WM_MOUSEWHEEL:
            // A positive delta means the wheel turned away from the user: one notch of 120 takes 3
            // lines off the first line, while -240 adds 6.
            ScrollTo(firstLine_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines, scrollX_);
            return 0;
        // Dialog key handling would otherwise use the arrow keys to move the focus; this way they
        // arrive as WM_KEYDOWN.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN: OnKey(wParam); return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            // The capture keeps mouse messages coming when the pointer leaves the pane, which the
            // edge scrolling in WM_MOUSEMOVE relies on.
            SetCapture(window_);
            dragging_ = true;
            text_.MoveCursor(PositionAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE: {
            if (!dragging_) return 0;
            // The macro keeps the sign, so a point above the pane gives a negative y.
            const int y = GET_Y_LPARAM(lParam);
            RECT client;
            GetClientRect(window_, &client);
            // Dragging past an edge scrolls that way.
            if (y < 0) ScrollTo(firstLine_ - 1, scrollX_);
            if (y > client.bottom) ScrollTo(firstLine_ + 1, scrollX_);
            // Worked out after the scroll, so that PositionAt counts from the new first line.
            text_.MoveCursor(PositionAt(GET_X_LPARAM(lParam), y), true);
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONUP:
            dragging_ = false;
            ReleaseCapture();
            return 0;
        // Another window can take the capture without a button release; the drag must end then
        // too, or later moves would go on selecting.
        case WM_CAPTURECHANGED: dragging_ = false; return 0;
        case WM_CONTEXTMENU: ShowMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void ReportPane::SetText(std::string_view bytes) {
    text_.SetText(bytes);
    firstLine_ = 0;
    scrollX_ = 0;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
}

// Unlike SetText this keeps the scroll position, so the lines in view stay put while the text
// grows.
void ReportPane::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    text_.Append(bytes);
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
}

void ReportPane::SelectAll() {
    text_.SelectAll();
    InvalidateRect(window_, nullptr, FALSE);
}

void ReportPane::CopySelection() const {
    const std::string selected = text_.SelectedText();
    // An empty selection returns before the clipboard is emptied, so what it held survives.
    if (selected.empty() || !OpenClipboard(window_)) return;
    EmptyClipboard();
    // CF_TEXT must be moveable global memory ending in a zero, hence the extra byte.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, selected.size() + 1)) {
        char* bytes = static_cast<char*>(GlobalLock(memory));
        std::memcpy(bytes, selected.c_str(), selected.size() + 1);
        GlobalUnlock(memory);
        // Once accepted, the memory belongs to the system and must not be freed here; a refused
        // block is still ours.
        if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

// Counts whole lines, but at least 1 so that paging moves: 205 pixels at 20 a line give 10.
int ReportPane::VisibleLines() const {
    RECT client;
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

// Callers may leave firstLine_ and scrollX_ out of range, as they are clamped here against the
// current text, font and client size. SetScrollInfo can show or hide a bar, which resizes the
// client area and leads back here through WM_SIZE.
void ReportPane::UpdateScrollBars() {
    RECT client;
    GetClientRect(window_, &client);
    SCROLLINFO v{sizeof v,
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 std::max(0, text_.LineCount() - 1),
                 static_cast<UINT>(VisibleLines()),
                 0,
                 0};
    // The last page ends at the last line: 100 lines with 30 visible allow 0 to 70. A text shorter
    // than the pane allows only 0.
    const int lastFirst = std::max(0, text_.LineCount() - VisibleLines());
    firstLine_ = std::clamp(firstLine_, 0, lastFirst);
    v.nPos = firstLine_;
    SetScrollInfo(window_, SB_VERT, &v, TRUE);
    // Multiplied in 64 bits since the product could overflow an int. The cap leaves room for the
    // small sums made with scrollX_ elsewhere. 200 columns of 8 pixels give 1608.
    const long long contentWidth =
        std::min<long long>(INT_MAX / 2, static_cast<long long>(text_.WidestLine()) * charWidth_ + 2 * kMarginPixels);
    const int width = std::max<int>(1, client.right);
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, static_cast<int>(contentWidth) - width));
    // The range is inclusive, hence the - 1: 1608 pixels run from 0 to 1607, and with a page of
    // 600 the bar stops at 1008, the same limit as the clamp above.
    SCROLLINFO h{sizeof h,
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 static_cast<int>(contentWidth) - 1,
                 static_cast<UINT>(width),
                 scrollX_,
                 0};
    SetScrollInfo(window_, SB_HORZ, &h, TRUE);
}

void ReportPane::ScrollTo(int line, int x) {
    const int oldLine = firstLine_;
    const int oldX = scrollX_;
    firstLine_ = line;
    scrollX_ = x;
    UpdateScrollBars();  // clamps both
    // Compared after clamping, so scrolling on at either end causes no repaint.
    if (firstLine_ != oldLine || scrollX_ != oldX) InvalidateRect(window_, nullptr, FALSE);
}

void ReportPane::OnScroll(int bar, int request) {
    // SIF_ALL also fetches nTrackPos, the thumb position in 32 bits; the one in the message has 16
    // and would wrap on long texts.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    const int line = bar == SB_VERT ? 1 : charWidth_;
    const int page = static_cast<int>(info.nPage);
    int pos = info.nPos;
    switch (request) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = info.nTrackPos; break;
        case SB_TOP: pos = 0; break;
        // nMax may lie beyond the last allowed position; ScrollTo brings it back.
        case SB_BOTTOM: pos = info.nMax; break;
        default: return;
    }
    if (bar == SB_VERT)
        ScrollTo(pos, scrollX_);
    else
        ScrollTo(firstLine_, pos);
}

void ReportPane::OnKey(WPARAM key) {
    const bool control = KeyDown(VK_CONTROL);
    switch (key) {
        case 'A':
            if (control) SelectAll();
            break;
        case 'C':
        case VK_INSERT:
            if (control) CopySelection();
            break;
        case VK_HOME: ScrollTo(control ? 0 : firstLine_, 0); break;
        // INT_MAX stands for the far end, which the clamp turns into the real limit. Without Ctrl,
        // Home and End move sideways only; with it they go to the first or last page at the left
        // margin.
        case VK_END: ScrollTo(control ? INT_MAX : firstLine_, control ? 0 : INT_MAX); break;
        case VK_PRIOR: ScrollTo(firstLine_ - VisibleLines(), scrollX_); break;
        case VK_NEXT: ScrollTo(firstLine_ + VisibleLines(), scrollX_); break;
        case VK_UP: ScrollTo(firstLine_ - 1, scrollX_); break;
        case VK_DOWN: ScrollTo(firstLine_ + 1, scrollX_); break;
        case VK_LEFT: ScrollTo(firstLine_, scrollX_ - charWidth_); break;
        case VK_RIGHT: ScrollTo(firstLine_, scrollX_ + charWidth_); break;
        default: break;
    }
}

text::PaneText::Position ReportPane::PositionAt(int x, int y) const {
    // Division rounds toward zero, so a y of -5 would land on the first line shown; the -1 picks
    // the line above it.
    const int line = firstLine_ + (y >= 0 ? y / lineHeight_ : -1);
    // Half a cell is added to reach the nearest gap between characters: unscrolled with 8-pixel
    // cells, x = 7 gives 7 / 8 = 0 and x = 9 gives 9 / 8 = 1.
    const int column = (x - kMarginPixels + scrollX_ + charWidth_ / 2) / charWidth_;
    return text_.Clamp(line, column);
}

void ReportPane::ShowMenu(int x, int y) {
    if (x == -1 && y == -1) {  // from the keyboard: at the pane's corner
        POINT corner{0, 0};
        ClientToScreen(window_, &corner);
        x = corner.x;
        y = corner.y;
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (text_.HasSelection() ? 0 : MF_GRAYED), kMenuCopy, L"Copy");
    AppendMenuW(menu, MF_STRING, kMenuSelectAll, L"Select All");
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND; a dismissed menu returns
    // 0, which matches neither test below.
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, window_, nullptr);
    DestroyMenu(menu);
    if (chosen == kMenuCopy) CopySelection();
    if (chosen == kMenuSelectAll) SelectAll();
}

// Draws just the rows that touch the update rectangle, each opaque over the full client width,
// then the selected part of a row a second time on top.
void ReportPane::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT client;
    GetClientRect(window_, &client);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const COLORREF selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF selectedBack = GetSysColor(COLOR_HIGHLIGHT);
    const int left = kMarginPixels - scrollX_;
    // With 8-pixel cells and scrollX_ at 50, left is -46, so 5 columns are skipped and drawing
    // starts at x = -46 + 40 = -6, with the next cell partly cut off.
    const int firstColumn = std::max(0, -left / charWidth_);
    // Two more than fit, for the cells cut by the left and right edges.
    const int columns = client.right / charWidth_ + 2;
    const int firstRow = std::max(0, static_cast<int>(paint.rcPaint.top) / lineHeight_);
    std::string shown;
    int y = firstRow * lineHeight_;
    for (int line = firstLine_ + firstRow; y < paint.rcPaint.bottom; ++line, y += lineHeight_) {
        RECT row{client.left, y, client.right, y + lineHeight_};
        // Set for each row, since the selection pass of the row before may have left its colours
        // in the DC.
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        if (line >= text_.LineCount()) {
            // Rows below the text are filled too, as nothing else erases them.
            ExtTextOutA(dc, 0, y, ETO_OPAQUE, &row, "", 0, nullptr);
            continue;
        }
        const std::string_view bytes = text_.Line(line);
        // substr throws when the start lies past the end, so a line that ends left of the view
        // becomes empty instead.
        shown.assign(static_cast<std::size_t>(firstColumn) < bytes.size() ? bytes.substr(firstColumn, columns) : "");
        // Control bytes have no glyph of the fixed width; they show as blanks.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        const int x = left + firstColumn * charWidth_;
        ExtTextOutA(dc, x, y, ETO_OPAQUE, &row, shown.data(), static_cast<UINT>(shown.size()), nullptr);
        text::PaneText::Span span;
        if (!text_.SelectedSpan(line, span)) continue;
        // The selected part: highlighted, a selected line end one cell wide.
        RECT selected{left + span.start * charWidth_, y, left + span.end * charWidth_, y + lineHeight_};
        SetTextColor(dc, selectedText);
        SetBkColor(dc, selectedBack);
        // The same string goes to the same x again, clipped to the selected cells, so its glyphs
        // fall exactly on those of the first pass.
        ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &selected, shown.data(), static_cast<UINT>(shown.size()),
                    nullptr);
    }
    SelectObject(dc, oldFont);
    EndPaint(window_, &paint);
}

}  // namespace platform::win32
