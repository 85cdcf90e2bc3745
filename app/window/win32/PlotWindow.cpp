/*
 * Shows one picture in a window of its own, above a bar with a read-out and buttons. content_
 * holds what is drawn and viewport_ the visible x range and page; wheel, drag and page buttons
 * change the viewport and then repaint. Paint stores the drawn panels in frames_, from which the
 * mouse handling turns pixels back into values, so those need a paint before them. Saving and
 * printing draw the same content and range through other canvases. The object can outlive its
 * window: window_ is null once the user has closed it.
 */
#include "app/window/win32/PlotWindow.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/Utf16.h"
#include "platform/win32/WindowClass.h"
#include "plot/PictureFile.h"
#include "plot/gdiplus/GdiplusCanvas.h"

namespace app::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KelvanePlotWindow";
enum ButtonId { kPreviousPage = 1, kNextPage, kPrint, kSave };
// Not zero, because TrackPopupMenu returns zero when nothing is chosen.
constexpr UINT kNormalDataItem = 1;
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kGap = 6;  // pixels at 96 dpi round and between the bar's controls

// Falls back to 96 when the device reports no usable value.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// The viewport is built from content_, not from the parameter, which has been moved from by then;
// content_ must therefore be declared before viewport_ in the class.
PlotWindow::PlotWindow(plot::PlotContent content, const std::string& title, const std::string& saveName, HWND owner)
    : content_(std::move(content)),
      viewport_(plot::FullXRange(content_), plot::PageCount(content_)),
      title_(platform::win32::Wide(title)),
      saveName_(saveName) {
    // The unit and the cycle flag are used by the read-out under the mouse; a report sets neither.
    if (const auto* series = std::get_if<plot::TimeSeriesModel>(&content_)) unit_ = series->Unit;
    if (const auto* curves = std::get_if<plot::NormalizedModel>(&content_)) {
        unit_ = curves->Unit;
        cycle_ = true;
    }
    // GDI+ must be running before the first paint.
    plot::StartGdiplus();
    platform::win32::RegisterProgramWindowClass(kClassName, Proc, nullptr);
    const int dpi = ScreenDpi();
    const auto px = [dpi](int at96) { return static_cast<int>(std::lround(at96 * dpi / 96.0)); };
    // Set before the window exists, since CanvasRect and Layout need it as soon as a size message
    // arrives. At 144 dpi the 36 become 54 pixels.
    barHeight_ = px(36);
    const bool report = std::holds_alternative<plot::ReportModel>(content_);
    // These values stand if the work area cannot be read.
    RECT work{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer{0, 0, px(report ? 1123 : 1000), px(report ? 840 : 700)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
    // On a small screen the window is cut to the work area, then centred in it.
    const int width = std::min<int>(outer.right - outer.left, work.right - work.left);
    const int height = std::min<int>(outer.bottom - outer.top, work.bottom - work.top);
    CreateWindowExW(0, kClassName, title_.c_str(), kWindowStyle, work.left + (work.right - work.left - width) / 2,
                    work.top + (work.bottom - work.top - height) / 2, width, height, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    // If the window could not be made, the object stays without one and the destructor has nothing
    // to do.
    if (!window_) return;
    MakeControls();
    Layout();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

PlotWindow::~PlotWindow() {
    if (!window_) return;
    // Cleared first, so that the messages sent during the destruction no longer reach this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

// The controls are made without a size; Layout places them once the page buttons are shown or
// hidden. The two page buttons must stay first in buttons_, as ShowPageButtons finds them by
// index.
void PlotWindow::MakeControls() {
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    const auto make = [&](const wchar_t* kind, const wchar_t* caption, DWORD style, int id) {
        HWND control =
            CreateWindowExW(0, kind, caption, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, font, FALSE);
        return control;
    };
    // SS_NOPREFIX shows an ampersand in the text as it is and does not turn it into an underline.
    readOut_ = make(L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, -1);
    buttons_.push_back(make(L"BUTTON", L"Previous page", WS_TABSTOP | BS_PUSHBUTTON, kPreviousPage));
    buttons_.push_back(make(L"BUTTON", L"Next page", WS_TABSTOP | BS_PUSHBUTTON, kNextPage));
    buttons_.push_back(make(L"BUTTON", L"Print...", WS_TABSTOP | BS_PUSHBUTTON, kPrint));
    buttons_.push_back(make(L"BUTTON", L"Save as PNG, SVG or PDF...", WS_TABSTOP | BS_PUSHBUTTON, kSave));
    ShowPageButtons();
}

// Only a picture of more than one page has them.
void PlotWindow::ShowPageButtons() {
    // Showing or hiding changes the WS_VISIBLE style that Layout tests, so Layout must run after
    // this.
    for (std::size_t i = 0; i < 2; ++i) ShowWindow(buttons_[i], viewport_.PageCount() > 1 ? SW_SHOWNA : SW_HIDE);
}

// Replaces the picture without resetting the visible range. unit_ and cycle_ also stay as the
// constructor set them, so the new content should be the same kind of picture in the same unit.
void PlotWindow::SetContent(plot::PlotContent content) {
    content_ = std::move(content);
    viewport_.SetPageCount(plot::PageCount(content_));
    ShowPageButtons();
    Layout();
    Repaint();
}

// Without a handler for normal data there is no menu. TPM_RETURNCMD hands the choice back here and
// sends no WM_COMMAND, which matters because the item's id equals that of the previous-page
// button.
void PlotWindow::ShowContextMenu(POINT screen) {
    if (!normalDataAsked_) return;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kNormalDataItem, L"Normal data...");
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen == kNormalDataItem) normalDataAsked_();
}

// The client area above the bar. In a window lower than the bar the height becomes zero, not
// negative.
RECT PlotWindow::CanvasRect() const {
    RECT client{};
    GetClientRect(window_, &client);
    client.bottom = std::max(client.top, client.bottom - barHeight_);
    return client;
}

// Places the visible buttons from the right edge leftwards and gives the read-out what is left. At
// 96 dpi the bar of 36 has gaps of 6 and buttons 24 high; a caption 60 pixels wide makes a button
// of 84.
void PlotWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int gap = barHeight_ * kGap / 36;
    const int top = CanvasRect().bottom + gap;
    const int height = barHeight_ - 2 * gap;
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int right = client.right - gap;
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button) {
        // A hidden page button takes no room, so the read-out gets its space.
        if (!(GetWindowLongPtrW(*button, GWL_STYLE) & WS_VISIBLE)) continue;
        wchar_t caption[64] = {};
        const int length = GetWindowTextW(*button, caption, 64);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption, length, &size);
        const int width = size.cx + 4 * gap;
        right -= width;
        MoveWindow(*button, right, top, width, height, TRUE);
        right -= gap;
    }
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    // In a narrow window the buttons may use up the whole width; the read-out then gets zero.
    MoveWindow(readOut_, gap, top, std::max(0, right - gap), height, TRUE);
}

void PlotWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT canvas = CanvasRect();
    RECT bar{};
    GetClientRect(window_, &bar);
    bar.top = canvas.bottom;
    // The background is not erased beforehand, so the bar is filled here. WS_CLIPCHILDREN keeps
    // the fill off the buttons and the read-out.
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    const int width = canvas.right - canvas.left, height = canvas.bottom - canvas.top;
    // A minimised or very low window has no canvas, and a bitmap without size would be of no use.
    if (width > 0 && height > 0) {
        // Drawn off the screen and copied at once, so that a zoom or a drag does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        plot::gdiplus::GpGraphics* graphics = nullptr;
        if (plot::gdiplus::GdipCreateFromHDC(memory, &graphics) == plot::gdiplus::kOk) {
            plot::gdiplus::GdipGraphicsClear(graphics, 0xFFFFFFFF);
            {
                // The inner block ends the canvas before the graphics object it draws on is
                // deleted.
                plot::GdiplusCanvas drawing(graphics);
                // Keeps the panels as they were just drawn; ShareAt and OnMouseMove measure with
                // them until the next paint.
                frames_ = plot::PaintPlot(drawing, {0, 0, static_cast<double>(width), static_cast<double>(height)},
                                          content_, viewport_.View(), viewport_.Page());
            }
            plot::gdiplus::GdipDeleteGraphics(graphics);
        }
        BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the memory context before it can be deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(window_, &ps);
}

// At once, so that the panels the read-out measures are the ones on the screen.
void PlotWindow::Repaint() {
    const RECT canvas = CanvasRect();
    InvalidateRect(window_, &canvas, FALSE);
    UpdateWindow(window_);
}

// Tells how far across the first panel x lies: with the panel's left at 60 and a width of 600, x
// 210 gives 0.25. Left or right of the panel the result is below 0 or above 1. Before a first
// paint, or with a panel of no width, there is no share.
std::optional<double> PlotWindow::ShareAt(double x) const {
    if (frames_.empty() || frames_.front().Area.Width <= 0) return std::nullopt;
    const plot::Rect& area = frames_.front().Area;
    return (x - area.Left) / area.Width;
}

void PlotWindow::OnMouseMove(POINT at) {
    if (dragX_) {
        if (!frames_.empty() && frames_.front().Area.Width > 0) {
            // Moves by the step since the last message as a share of the panel's width: 30 pixels
            // over 600 are 0.05. dragX_ is then brought up to the mouse, so that no step counts
            // twice.
            viewport_.PanBy((at.x - *dragX_) / frames_.front().Area.Width);
            Repaint();
        }
        dragX_ = at.x;
    }
    // Stays empty when the mouse is over no panel, which clears the read-out.
    std::string text;
    for (const plot::PanelFrame& frame : frames_) {
        if (!frame.Area.Contains({static_cast<double>(at.x), static_cast<double>(at.y)})) continue;
        // Read after the drag's repaint above, so the value belongs to the range now on the
        // screen.
        text = plot::CursorReadOut(cycle_, frame.XFromDevice(at.x), frame.YFromDevice(at.y), unit_);
        break;
    }
    SetWindowTextW(readOut_, platform::win32::Wide(text).c_str());
}

// Lays the picture out from the canvas's present size and writes the range now visible, so the
// file follows the window's shape and zoom. On failure the reason is passed back through the
// pointer.
bool PlotWindow::SaveTo(const std::string& utf8Path, std::string* reason) const {
    const RECT canvas = CanvasRect();
    plot::PictureLayout layout = plot::LayoutFor(content_, {canvas.right - canvas.left, canvas.bottom - canvas.top});
    layout.Title = platform::win32::Utf8(title_);
    return plot::WritePlot(utf8Path, content_, layout, viewport_.View(), reason);
}

void PlotWindow::Save() {
    std::wstring name = platform::win32::Wide(saveName_);
    // The dialog writes the chosen path into this same buffer, which therefore needs room well
    // beyond the proposed name. The added nulls end that name.
    name.resize(std::max<std::size_t>(name.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    // Pairs of label and pattern, each closed by a null; the literal's own null gives the second
    // one that ends the list.
    dialog.lpstrFilter = L"PNG image (*.png)\0*.png\0SVG drawing (*.svg)\0*.svg\0PDF document (*.pdf)\0*.pdf\0";
    const plot::PictureFormat proposed = plot::FormatOfPath(saveName_);
    // The index counts from 1 in the order of the filter, and the endings added below rely on the
    // same order. A proposed name of any other ending selects PNG.
    dialog.nFilterIndex = proposed == plot::PictureFormat::Svg ? 2 : proposed == plot::PictureFormat::Pdf ? 3 : 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = L"Save picture";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // Also false when the user cancels, so nothing is written and nothing reported.
    if (!GetSaveFileNameW(&dialog)) return;
    // c_str() makes the conversion stop at the first null, leaving out the unused rest of the
    // buffer.
    std::string path = platform::win32::Utf8(name.c_str());
    // A name of no known ending takes the chosen type's.
    if (plot::FormatOfPath(path) == plot::PictureFormat::Unknown)
        path += dialog.nFilterIndex == 2 ? ".svg" : dialog.nFilterIndex == 3 ? ".pdf" : ".png";
    std::string reason;
    if (SaveTo(path, &reason)) return;
    const std::wstring message =
        L"Could not write " + platform::win32::Wide(path) + L": " + platform::win32::Wide(reason);
    MessageBoxW(window_, message.c_str(), title_.c_str(), MB_OK | MB_ICONWARNING);
}

void PlotWindow::Print() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    // PD_RETURNDC supplies the device context to draw on. Copies and collating are left to the
    // driver, so the loop below prints each page once.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!PrintDlgW(&dialog)) return;
    HDC printer = dialog.hDC;
    const RECT canvas = CanvasRect();
    // The picture as laid out on the screen, scaled to fill the printable page.
    const double width = std::max(1L, canvas.right - canvas.left), height = std::max(1L, canvas.bottom - canvas.top);
    // The smaller ratio keeps the proportions and fits both ways: a canvas of 1000 by 600 on a
    // page of 4000 by 3000 is scaled by 4, not 5.
    const double scale = std::min(GetDeviceCaps(printer, HORZRES) / width, GetDeviceCaps(printer, VERTRES) / height);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title_.c_str();
    bool ok = printer && StartDocW(printer, &document) > 0;
    // The report prints every page; a plot prints its one page as zoomed.
    for (int page = 0; ok && page < viewport_.PageCount(); ++page) {
        ok = StartPage(printer) > 0;
        plot::gdiplus::GpGraphics* graphics = nullptr;
        if (ok && plot::gdiplus::GdipCreateFromHDC(printer, &graphics) == plot::gdiplus::kOk) {
            // Without this, GDI+ measures on a printer in hundredths of an inch, while the scale
            // above is in device pixels.
            plot::gdiplus::GdipSetPageUnit(graphics, plot::gdiplus::kUnitPixel);
            {
                plot::GdiplusCanvas drawing(graphics);
                plot::PlacedCanvas placed(drawing, scale, {0, 0});
                // The panels returned are not kept, because frames_ must go on describing the
                // screen.
                plot::PaintPlot(placed, {0, 0, width, height}, content_, viewport_.View(), page);
            }
            plot::gdiplus::GdipDeleteGraphics(graphics);
        }
        // A failed page ends the loop, and the document is then aborted below instead of closed.
        ok = ok && EndPage(printer) > 0;
    }
    if (ok)
        EndDoc(printer);
    else if (printer) {
        AbortDoc(printer);
        MessageBoxW(window_, L"The picture could not be printed.", title_.c_str(), MB_OK | MB_ICONWARNING);
    }
    if (printer) DeleteDC(printer);
    // The print dialog allocates these two blocks and leaves it to the caller to free them.
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
}

LRESULT CALLBACK PlotWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = platform::win32::WindowObject<PlotWindow>(window, message, lParam);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Needed from the first message on, as Handle and the methods it calls work with window_.
    if (message == WM_NCCREATE) self->window_ = window;
    return self->Handle(message, wParam, lParam);
}

LRESULT PlotWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_SIZE:
            Layout();
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_MOUSEWHEEL: {
            // The wheel reports screen coordinates, unlike the button and move messages, so they
            // are converted before use.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &at);
            if (const std::optional<double> share = ShareAt(at.x)) {
                // Zooms about the point under the mouse. A delta of 240 counts as 2 notches, and
                // one of 60 from a finer wheel as half a notch.
                viewport_.ZoomByNotches(*share, GET_WHEEL_DELTA_WPARAM(wParam) / static_cast<double>(WHEEL_DELTA));
                Repaint();
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
            dragX_ = GET_X_LPARAM(lParam);
            // With the mouse captured, the drag goes on outside the window and the release of the
            // button is still received.
            SetCapture(window_);
            return 0;
        case WM_LBUTTONUP:
            dragX_.reset();
            ReleaseCapture();
            return 0;
        // Another window can take the capture before the button is released; the drag then ends
        // here.
        case WM_CAPTURECHANGED: dragX_.reset(); return 0;
        case WM_MOUSEMOVE: OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.x == -1 && at.y == -1) {  // from the keyboard: at the picture's top left
                at = {0, 0};
                ClientToScreen(window_, &at);
            }
            ShowContextMenu(at);
            return 0;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) break;
            switch (LOWORD(wParam)) {
                case kPreviousPage:
                case kNextPage:
                    viewport_.SetPage(viewport_.Page() + (LOWORD(wParam) == kNextPage ? 1 : -1));
                    Repaint();
                    return 0;
                case kPrint: Print(); return 0;
                case kSave: Save(); return 0;
                default: break;
            }
            break;
        // The last message the window gets. With window_ null the destructor skips its work, and
        // the object itself remains until its owner drops it.
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            return 0;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace app::win32
