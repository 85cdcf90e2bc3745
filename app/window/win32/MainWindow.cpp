/*
 * Builds a window of native controls from a design in twips and connects it both ways with logic_:
 * Proc and Handle turn window messages into calls on the logic, and the logic calls back to read
 * the tree and boxes or change what they show. Positions and fonts are derived from layoutDpi_,
 * which must be set before Px or MakeFonts is used. The constructor makes fonts, window and
 * controls in that order; Form_Load then records the sizes that Form_Resize works from. A change
 * of dpi runs through Layout, which suspends the resizing, places the controls again and records
 * new sizes.
 */
#include "app/window/win32/MainWindow.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "dialogs/win32/PlainMessage.h"
#include "dialogs/win32/Win32OpenFileDialog.h"
#include "platform/win32/TreeView.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowClass.h"

namespace app::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KelvaneMainWindow";
constexpr int kFirstButtonId = 100;
constexpr int kFirstBoxId = 200;
constexpr int kCheckId = 300;
constexpr int kTreeId = 301;
constexpr int kPaneId = 302;
constexpr COLORREF kLineColour = RGB(0, 128, 128);
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The height is negative so that GDI takes it as the character height without the internal
// leading: 9 points at 96 dpi give -12. The caller owns the font and must delete it.
HFONT DesignFont(double points, double dpi, bool bold) {
    const int height = -static_cast<int>(std::lround(points * dpi / 72));
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       platform::win32::Wide(kDesignFont).c_str());
}

// The whole monitor less the taskbar and docked bars. If the monitor cannot be queried, the
// primary monitor's area is used.
RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

// The dpi at which the design's client area and the window's frame fit the
// work area: the monitor's where they fit, else less.
double FittingDpi(int dpi, const RECT& work) {
    // An empty client rectangle grown by the frame leaves the frame's own thickness, which is
    // taken off the work area before the design is compared with it.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const double width = (work.right - work.left) - (frame.right - frame.left);
    const double height = (work.bottom - work.top) - (frame.bottom - frame.top);
    const double designWidth = static_cast<double>(kDesignWidth) * dpi / kTwipsPerInch;
    const double designHeight = static_cast<double>(kDesignHeight) * dpi / kTwipsPerInch;
    // The tighter direction decides: at 120 dpi, with room for 0.8 of the width and 0.9 of the
    // height, the result is 96. The upper limit of 1 keeps the design from growing on a large
    // screen, the lower one stops the shrinking at a quarter.
    return dpi * std::clamp(std::min(width / designWidth, height / designHeight), 0.25, 1.0);
}

// Where a push button draws its caption: inside its theme's content margins,
// or without a theme inside its 2-pixel frame; less the 1-pixel margin the
// caption keeps on every side.
RECT ButtonTextArea(HTHEME theme, HDC dc, const RECT& button) {
    RECT area = button;
    if (theme)
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &button, &area);
    else
        InflateRect(&area, -2, -2);
    // Without a theme a button of 75 by 23 pixels leaves 69 by 17 for its caption.
    InflateRect(&area, -1, -1);
    return area;
}

// True when the caption shows whole in the area. The button measures its
// caption wrapped at the area's width, then draws it wrapped again into the
// measured rectangle, where a line that broke before a word may break once
// more (its blank no longer fits): the lines it draws must fit the area.
bool CaptionFits(HDC dc, const std::string& caption, const RECT& area) {
    const std::wstring shown = platform::win32::Wide(caption);
    // With DT_CALCRECT nothing is drawn; the rectangle is set to the size the text needs.
    constexpr UINT kWrap = DT_CALCRECT | DT_WORDBREAK | DT_CENTER;
    RECT measured{0, 0, area.right - area.left, 0};
    DrawTextW(dc, shown.c_str(), -1, &measured, kWrap);
    RECT drawn{0, 0, measured.right, 0};
    DrawTextW(dc, shown.c_str(), -1, &drawn, kWrap);
    // A single word wider than the area cannot be wrapped and widens the rectangle, so the width
    // is tested as well as the height.
    return drawn.right <= area.right - area.left && drawn.bottom <= area.bottom - area.top;
}

// The buffer has one character more than the reported length for the closing null. The reported
// length may exceed the real one, so the text is cut to the count actually copied.
std::string WindowTextA(HWND control) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// Uses the screen's dpi and the primary monitor, since no window exists yet to ask about. The
// window stays hidden until Form_Load.
MainWindow::MainWindow() : logic_(*this) {
    platform::win32::RegisterProgramWindowClass(kClassName, Proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    layoutDpi_ = FittingDpi(dpi_, WorkArea(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
    MakeFonts();
    // The design gives the client area, so the frame is added to get the outer size that
    // CreateWindowExW expects.
    RECT outer{0, 0, Px(kDesignWidth), Px(kDesignHeight)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
    // The returned handle is not needed: Proc stores it in window_ from WM_NCCREATE, the first
    // message to carry the object passed here.
    CreateWindowExW(0, kClassName, platform::win32::Wide(kDesignCaption).c_str(), kWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    // Must follow MakeFonts and the creation of the window, as the controls take both the fonts
    // and the parent from there.
    BuildControls();
}

// Measures the captions with a trial font for each size that FittingPoints proposes, then makes
// the two lasting fonts at the size it returns. Called again after a change of dpi, it deletes the
// previous fonts first, so the caller must then give the controls the new ones, as Layout does.
void MainWindow::MakeFonts() {
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
    // Every line of every label on one line in its label's width, and every
    // button's caption within its face.
    HDC dc = GetDC(nullptr);
    HTHEME theme = OpenThemeData(window_, L"BUTTON");
    const double points = FittingPoints([&](double candidate) {
        HFONT font = DesignFont(candidate, layoutDpi_, false);
        HGDIOBJ old = SelectObject(dc, font);
        bool fits = true;
        for (const LabelDesign& label : Labels()) {
            for (std::string line : CaptionLines(label.caption)) {
                // A doubled ampersand is drawn as one, so one of the two is dropped before
                // measuring. The search goes on after the one kept: "&&&&" becomes "&&", not "&".
                for (std::size_t at = line.find("&&"); at != std::string::npos; at = line.find("&&", at + 1))
                    line.erase(at, 1);
                const std::wstring shown = platform::win32::Wide(line);
                SIZE size{};
                GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
                fits = fits && size.cx <= Px(label.place.width);
            }
        }
        for (const ButtonDesign& button : Buttons())
            fits = fits && CaptionFits(dc, button.caption, ButtonTextArea(theme, dc, Px(button.place)));
        // GDI does not delete a font that is still selected, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(font);
        return fits;
    });
    if (theme) CloseThemeData(theme);
    ReleaseDC(nullptr, dc);
    font_ = DesignFont(points, layoutDpi_, false);
    boldFont_ = DesignFont(points, layoutDpi_, true);
}

// The pane goes while its parent window still exists, and the fonts go after the controls that use
// them. When the window has already been closed, window_ is null and only the pane and the fonts
// are left to release.
MainWindow::~MainWindow() {
    pane_.reset();
    if (window_) {
        // Taken off the window first, so that the messages sent by DestroyWindow do not reach an
        // object in the middle of its destruction.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

// Uses layoutDpi_, not the monitor's dpi_, so that a design too large for the screen shrinks as a
// whole. At 96 dpi, 120 twips are 8 pixels.
int MainWindow::Px(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * layoutDpi_ / kTwipsPerInch));
}

// Width and height are rounded by themselves and not as the distance between rounded edges, so
// that equal design sizes give equal pixel sizes wherever they stand. At 96 dpi a left and a width
// of 100 twips give 7 and 14, though 200 twips alone would round to 13.
RECT MainWindow::Px(const Place& p) const {
    return RECT{Px(p.left), Px(p.top), Px(p.left) + Px(p.width), Px(p.top) + Px(p.height)};
}

// Needs window_ and the fonts. The order of creation is also the order in which the Tab key visits
// the controls, so moving a block here changes the keyboard's path.
void MainWindow::BuildControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto make = [&](const wchar_t* kind, const std::string& name, const std::string& caption, DWORD style,
                          DWORD exStyle, const Place& place, int id, bool bold) {
        HFONT font = bold ? boldFont_ : font_;
        const RECT r = Px(place);
        HWND control = CreateWindowExW(exStyle, kind, platform::win32::Wide(caption).c_str(),
                                       WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                       window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Two lists are kept: named_ serves the lookup by name in Control, placed_ the new placing
        // and new fonts in Layout. A control missing from placed_ would keep its old size after a
        // change of dpi.
        if (!name.empty()) named_.emplace_back(name, control);
        placed_.push_back({control, place, bold});
        return control;
    };
    for (const LabelDesign& label : Labels()) {
        std::string lines;
        for (const std::string& line : CaptionLines(label.caption)) lines += (lines.empty() ? "" : "\r\n") + line;
        make(L"STATIC", "Label1_" + std::to_string(label.index), lines,
             label.index == kTreeLabelIndex ? SS_LEFT : SS_RIGHT, 0, label.place, -1, false);
    }

    // The tree is not made by the helper above, so its font and its entries in both lists are set
    // by hand.
    tre_ = platform::win32::CreateTreeView(window_, kTreeId, Px(kTreePlace));
    SendMessageW(tre_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    named_.emplace_back("tre", tre_);
    placed_.push_back({tre_, kTreePlace, false});

    // Ids follow the order of Buttons(), and Handle turns an id back into an index in that same
    // order.
    int id = kFirstButtonId;
    for (const ButtonDesign& button : Buttons())
        make(L"BUTTON", button.name, button.caption, WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0, button.place, id++,
             false);
    chkOut_ = make(L"BUTTON", "chkOut", kCheckCaption, WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0, kCheckPlace,
                   kCheckId, false);
    // Shows the logic's starting value; from then on a click copies the box's state to the logic.
    SendMessageW(chkOut_, BM_SETCHECK, logic_.WriteToFile() ? BST_CHECKED : BST_UNCHECKED, 0);
    id = kFirstBoxId;
    for (const BoxDesign& box : Boxes())
        nameBoxes_[static_cast<int>(box.box)] =
            make(L"EDIT", box.name, "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, box.place, id++, false);
    make(L"STATIC", "Label2", kCredit, SS_CENTER | SS_CENTERIMAGE, 0, kCreditPlace, -1, true);

    // The pane has a dpi of its own to be told, so it is left out of placed_ and Layout treats it
    // separately.
    pane_ = std::make_unique<platform::win32::ReportPane>(window_, kPaneId, Px(kPanePlace), kPanePoints, layoutDpi_);
    named_.emplace_back("txt", pane_->Handle());
}

// Returns the first match, or null for an unknown name.
HWND MainWindow::Control(const std::string& name) const {
    for (const auto& [controlName, control] : named_)
        if (controlName == name) return control;
    return nullptr;
}

// Accepts names from Buttons() alone: "chkOut" is known to Control, yet gives false here. BM_CLICK
// makes the button send its usual WM_COMMAND, so the command runs through Handle, before this
// returns.
bool MainWindow::Click(const std::string& name) {
    for (const ButtonDesign& button : Buttons()) {
        if (name != button.name) continue;
        SendMessageW(Control(name), BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

// After the window is destroyed nothing is taken, and the loop dispatches the remaining messages
// itself.
bool MainWindow::TakesMessage(MSG& message) {
    if (!window_) return false;
    // Tested before IsDialogMessageW, which might otherwise take the key. The high bit of
    // GetKeyState tells that Shift is down.
    if (message.hwnd == tre_ && message.message == WM_SYSKEYDOWN && message.wParam == VK_F10 &&
        (GetKeyState(VK_SHIFT) & 0x8000)) {
        ShowTreeMenuFromKeyboard();
        return true;
    }
    return IsDialogMessageW(window_, &message) != 0;
}

// Call it only when the pane and the tree stand at their design places, since Form_Resize adds
// later changes of the client area to these sizes. A client rectangle starts at 0,0, so its right
// and bottom are its size; the other two are in screen coordinates and need the difference.
void MainWindow::RecordDesignSizes() {
    RECT client, pane, tree;
    GetClientRect(window_, &client);
    GetWindowRect(pane_->Handle(), &pane);
    GetWindowRect(tre_, &tree);
    initialClient_ = {client.right, client.bottom};
    initialPane_ = {pane.right - pane.left, pane.bottom - pane.top};
    initialTreeHeight_ = tree.bottom - tree.top;
}

// Takes only the corner of the suggested rectangle and finds the size from the design, so a size
// the user had dragged the window to is given up. The new layoutDpi_ must come first, because Px
// and MakeFonts below depend on it.
void MainWindow::Layout(const RECT& suggested) {
    layoutDpi_ = FittingDpi(dpi_, WorkArea(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)));
    initialClient_ = {};  // the pane and the tree are placed here, not by the resize
    MakeFonts();
    for (const Placed& p : placed_) {
        const RECT r = Px(p.place);
        SetWindowPos(p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(p.bold ? boldFont_ : font_), TRUE);
    }
    const RECT pane = Px(kPanePlace);
    pane_->SetDpi(layoutDpi_);
    SetWindowPos(pane_->Handle(), nullptr, pane.left, pane.top, pane.right - pane.left, pane.bottom - pane.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer{0, 0, Px(kDesignWidth), Px(kDesignHeight)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
    // Sends WM_SIZE, which Form_Resize ignores while the recorded client size is zero; recording
    // the sizes afterwards lets it follow the user again.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RecordDesignSizes();
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::Form_Load(const std::vector<std::string>& arguments) {
    RecordDesignSizes();
    RECT outer;
    GetWindowRect(window_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centred as the design places it, kept inside the work area.
    const RECT work = WorkArea(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
    // On a screen 1920 wide a window of 1000 starts at 460. The outer max wins when the window is
    // larger than the work area, so that its left and top edges stay in view.
    const int left =
        std::max<int>(work.left, std::min<int>((GetSystemMetrics(SM_CXSCREEN) - width) / 2, work.right - width));
    const int top =
        std::max<int>(work.top, std::min<int>((GetSystemMetrics(SM_CYSCREEN) - height) / 3, work.bottom - height));
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    // Paints the window now, before the logic starts to set up and open a file.
    UpdateWindow(window_);
    SetFocus(tre_);
    logic_.Form_Load(arguments);
}

// Gives the pane the client area's change in both directions and the tree its change in height.
// With a client width of 900 at load and 1000 now, a pane of 400 becomes 500. Sizes are worked out
// from those recorded, not from the current ones, so a control that stopped shrinking returns to
// its proper size when the window grows.
void MainWindow::Form_Resize() {
    if (initialClient_.cx == 0) return;  // the design sizes are not recorded yet
    RECT client;
    GetClientRect(window_, &client);
    // A size that would be negative is refused; that control keeps its size.
    RECT pane, tree;
    GetWindowRect(pane_->Handle(), &pane);
    GetWindowRect(tre_, &tree);
    const int paneWidth = client.right - initialClient_.cx + initialPane_.cx;
    const int paneHeight = client.bottom - initialClient_.cy + initialPane_.cy;
    const int treeHeight = client.bottom - initialClient_.cy + initialTreeHeight_;
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // SetWindowPos takes both sizes at once, so a refused one is replaced by the current one and
    // the other still applies.
    SetWindowPos(pane_->Handle(), nullptr, 0, 0, paneWidth >= 0 ? paneWidth : pane.right - pane.left,
                 paneHeight >= 0 ? paneHeight : pane.bottom - pane.top, keep);
    if (treeHeight >= 0) SetWindowPos(tre_, nullptr, 0, 0, tree.right - tree.left, treeHeight, keep);
}

LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = platform::win32::WindowObject<MainWindow>(window, message, lParam);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Stored at once, because messages arrive before CreateWindowExW returns and Handle needs the
    // window for them.
    if (message == WM_NCCREATE) self->window_ = window;
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The high word tells what happened; other notifications, such as an edit box's
            // changes, go to the default handling.
            if (HIWORD(wParam) != BN_CLICKED) break;
            if (id == kCheckId) {
                // An automatic check box has already changed its state when the click is reported,
                // so the state read is the new one.
                logic_.SetWriteToFile(SendMessageW(chkOut_, BM_GETCHECK, 0, 0) == BST_CHECKED);
                return 0;
            }
            const auto buttons = Buttons();
            // The id gives the place in Buttons(): 103 runs the command of the entry at index 3.
            // The range is checked because other controls report clicks as well.
            if (id >= kFirstButtonId && id < kFirstButtonId + static_cast<int>(buttons.size())) {
                (logic_.*buttons[static_cast<std::size_t>(id - kFirstButtonId)].command)();
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            if (note->hwndFrom == tre_ &&
                (note->code == NM_CLICK || note->code == NM_DBLCLK || note->code == NM_RCLICK))
                OnTreeClick(note->code == NM_DBLCLK);
            // The node has been selected by OnTreeClick just above, so the logic sees the same
            // node as the menu.
            if (note->hwndFrom == tre_ && note->code == NM_RCLICK) {
                const DWORD at = GetMessagePos();
                // The words are cast to short because a monitor left of or above the primary one
                // has negative coordinates.
                const POINT screen{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
                ShowTreeMenu(platform::win32::NodeAt(tre_, screen), screen);
                // A nonzero answer tells the tree that the right click has been dealt with.
                return TRUE;
            }
            break;
        }
        // The context-menu key or Shift+F10 in the tree: no point given (a
        // right click is taken as NM_RCLICK above).
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) != tre_ || GET_X_LPARAM(lParam) != -1 || GET_Y_LPARAM(lParam) != -1)
                break;
            ShowTreeMenuFromKeyboard();
            return 0;
        case WM_PAINT: PaintLines(); return 0;
        case WM_SIZE: Form_Resize(); return 0;
        case WM_DPICHANGED:
            // The message carries the dpi of both directions, and on Windows the two are equal.
            dpi_ = HIWORD(wParam);
            Layout(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE: Close(); return 0;
        case WM_DESTROY:
            // At WM_DESTROY the child controls still exist, so the logic can read them here one
            // last time.
            logic_.Form_Unload();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            break;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Serves the right button too, as a single click before its menu opens.
void MainWindow::OnTreeClick(bool doubleClick) {
    // The click arrives before the tree moves its selection: select the node
    // under the mouse first, so that the logic reads the clicked node. A
    // click on blank space keeps the selection.
    const DWORD at = GetMessagePos();
    if (HTREEITEM node =
            platform::win32::NodeAt(tre_, {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}))
        TreeView_SelectItem(tre_, node);
    if (doubleClick)
        logic_.tre_DblClick();
    else
        logic_.tre_Click();
}

// The line is centred on its design height and its thickness does not grow with the dpi. With 3
// pixels at y 100 the rows 99 to 101 are filled, as FillRect leaves out the bottom edge.
void MainWindow::PaintLines() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    HBRUSH brush = CreateSolidBrush(kLineColour);
    for (const LineDesign& line : Lines()) {
        const int y = Px(line.y) - kLinePixels / 2;
        const RECT r{Px(kLineLeft), y, Px(kLineRight), y + kLinePixels};
        FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
    EndPaint(window_, &paint);
}

void MainWindow::ClearPane() {
    pane_->Clear();
    // Shows the empty pane at once, even if the logic goes on working without returning to the
    // message loop.
    UpdateWindow(pane_->Handle());
}

void MainWindow::SetPaneText(std::string_view bytes) { pane_->SetText(bytes); }
void MainWindow::AppendToPane(std::string_view bytes) { pane_->Append(bytes); }

void MainWindow::ClearTree() { platform::win32::ClearTree(tre_); }

// Adds below what the tree already holds and does not clear it. The depth matters: group,
// parameter and label form the path that SelectedNodePath reports to the logic.
void MainWindow::FillTree(const ParamOutline& outline) {
    for (const OutlineGroup& group : outline) {
        HTREEITEM groupNode = platform::win32::AddNode(tre_, TVI_ROOT, group.Record.Name);
        for (const OutlineParameter& parameter : group.Parameters) {
            HTREEITEM paramNode = platform::win32::AddNode(tre_, groupNode, parameter.Name);
            for (const std::string& label : parameter.Labels) platform::win32::AddNode(tre_, paramNode, label);
        }
    }
}

std::vector<std::string> MainWindow::SelectedNodePath() const { return platform::win32::SelectedPath(tre_); }

// The box's enum value is the index under which BuildControls stored the control.
std::string MainWindow::BoxText(NameBox box) const { return WindowTextA(nameBoxes_[static_cast<int>(box)]); }

void MainWindow::SetBoxText(NameBox box, const std::string& text) {
    SetWindowTextA(nameBoxes_[static_cast<int>(box)], text.c_str());
}

void MainWindow::ShowMessage(const std::string& message) { dialogs::ShowPlainMessage(window_, message); }

void MainWindow::SetCaption(const std::string& caption) {
    SetWindowTextW(window_, platform::win32::Wide(caption).c_str());
}

// The dialog leaves its answer in two globals, read here before another dialog can overwrite them.
// A request without an owner gets the main window as its owner.
std::optional<std::string> MainWindow::AskForFile(const dialogs::OpenFileRequest& request) {
    HWND owner = request.owner ? static_cast<HWND>(request.owner) : window_;
    dialogs::ShowOpenFileDialog(owner, request.filter, request.initialFolder, request.flags, request.title);
    if (!dialogs::gbOpenFileOK) return std::nullopt;
    return dialogs::gsOpenFileSpec;
}

// Serves both the close button and the logic. Destroying the window leads to WM_DESTROY, where the
// logic unloads and the message loop is told to end.
void MainWindow::Close() {
    if (window_) DestroyWindow(window_);
}

}  // namespace app::win32
