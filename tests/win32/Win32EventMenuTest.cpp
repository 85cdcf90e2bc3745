// The Win32 window's tree menu on the EVENT group, shown for real under Wine,
// opened by the context-menu key, by Shift+F10 and by a right click, and
// answered as the keyboard answers a menu: it lists the logic's pictures and
// rules with the chosen rule checked, and choosing a rule re-reads the
// trial's events into the events report.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/window/win32/MainWindow.h"
#include "platform/win32/TreeView.h"
#include "platform/win32/Utf16.h"
#include "tests/support/Fixtures.h"

namespace {

struct MenuLine {
    std::string caption;
    bool checked;
    bool operator==(const MenuLine&) const = default;
};

void PrintTo(const MenuLine& line, std::ostream* out) { *out << line.caption << (line.checked ? " [x]" : ""); }

// Answers the next popup menu this thread shows: notes its lines, then moves
// the highlight down to the line of the caption and presses Enter there
// (Escape when the menu has no such line; the menu ends unanswered when it
// does not show within five seconds).
class MenuAnswer {
  public:
    explicit MenuAnswer(std::string caption) : caption_(std::move(caption)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~MenuAnswer() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MenuAnswer(const MenuAnswer&) = delete;
    MenuAnswer& operator=(const MenuAnswer&) = delete;

    const std::vector<MenuLine>& Lines() const { return lines_; }
    bool Answered() const { return answered_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) current_->Step();
    }

    void Step() {
        if (answered_) return;
        const HWND popup = FindWindowW(L"#32768", nullptr);
        if (!popup || !IsWindowVisible(popup)) {
            if (++waited_ * 20 < 5000) return;
            answered_ = true;
            EndMenu();
            return;
        }
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        if (!menu) return;
        lines_.clear();
        bool found = false;
        bool highlighted = false;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) continue;
            wchar_t text[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            lines_.push_back({platform::win32::Utf8(text), (state & MF_CHECKED) != 0});
            if (lines_.back().caption != caption_) continue;
            found = true;
            highlighted = (state & MF_HILITE) != 0;
        }
        answered_ = !found || highlighted;
        if (!found)
            PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        else if (highlighted)
            PostMessageW(popup, WM_CHAR, L'\r', 0);
        else
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    }

    static inline MenuAnswer* current_ = nullptr;
    std::string caption_;
    UINT_PTR timer_ = 0;
    std::vector<MenuLine> lines_;
    bool answered_ = false;
    int waited_ = 0;
};

HTREEITEM TopNode(HWND tree, const std::string& text) {
    for (HTREEITEM node = TreeView_GetRoot(tree); node; node = TreeView_GetNextSibling(tree, node))
        if (platform::win32::NodePath(tree, node) == std::vector<std::string>{text}) return node;
    return nullptr;
}

std::vector<MenuLine> Expected(const std::vector<app::TreeMenuEntry>& entries) {
    std::vector<MenuLine> lines;
    for (const app::TreeMenuEntry& entry : entries) lines.push_back({entry.Caption, entry.Checked.value_or(false)});
    return lines;
}

// Selects the node and presses the keys on the keyboard, in the tree: each
// down in order, then up in reverse.
void PressKeys(HWND window, HWND tree, HTREEITEM node, const std::vector<WORD>& keys) {
    TreeView_SelectItem(tree, node);
    SetForegroundWindow(window);
    SetFocus(tree);
    std::vector<INPUT> strokes;
    const auto stroke = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        strokes.push_back(input);
    };
    for (const WORD key : keys) stroke(key, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) stroke(*key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
}

// Handles this thread's messages as the program's loop does until the menu
// is answered and closed, or five seconds pass.
void PumpUntil(app::win32::MainWindow& window, const MenuAnswer& answer) {
    const ULONGLONG end = GetTickCount64() + 5000;
    MSG message;
    while (GetTickCount64() < end && !(answer.Answered() && !FindWindowW(L"#32768", nullptr))) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (window.TakesMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

TEST(Win32EventMenu, ChoosingARuleInTheEventGroupsMenuRereadsTheEventsTheReportShows) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    testsupport::TempDir dir;
    const std::string path = dir.Write("short.c3d", testsupport::ShortNamesWalk().Build());
    app::win32::MainWindow window;
    window.Form_Load({});
    window.Logic().LoadC3dFile(path);  // as the open dialog does: the program reads its own command line
    window.Logic().SetWriteToFile(false);
    ASSERT_TRUE(window.Click("cmdShowStrikeOffEvents"));
    const std::string standard = window.Pane().Content().Text();
    ASSERT_EQ(standard.rfind("TotalCount:", 0), 0u) << standard.substr(0, 80);
    const HWND tree = window.Control("tre");
    const HTREEITEM eventNode = TopNode(tree, "EVENT");
    ASSERT_TRUE(eventNode);

    const struct {
        const char* how;
        std::function<void()> open;
    } ways[] = {
        {"the context-menu key on the selected node", [&] { PressKeys(window.Handle(), tree, eventNode, {VK_APPS}); }},
        {"Shift+F10 on the selected node",
         [&] {
             PressKeys(window.Handle(), tree, eventNode, {VK_SHIFT, VK_F10});
         }},
        {"a right click on the node",
         [&] {
             RECT text{};
             ASSERT_TRUE(TreeView_GetItemRect(tree, eventNode, &text, TRUE));
             POINT at{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
             const LPARAM client = MAKELPARAM(at.x, at.y);
             ClientToScreen(tree, &at);
             SetCursorPos(at.x, at.y);
             PostMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON, client);
             PostMessageW(tree, WM_RBUTTONUP, 0, client);
         }},
    };
    const std::vector<app::TreeMenuEntry> entries = window.Logic().tre_Menu({"EVENT"});
    ASSERT_EQ(entries.size(), 4u) << "the gait report, then the three rules";
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        for (const c3d::EventMethod method : {c3d::EventMethod::AnyWriter, c3d::EventMethod::EventGroup}) {
            const std::vector<app::TreeMenuEntry> before = window.Logic().tre_Menu({"EVENT"});
            const auto rule = std::find_if(before.begin(), before.end(), [&](const app::TreeMenuEntry& entry) {
                const auto* chosen = std::get_if<c3d::EventMethod>(&entry.Choice);
                return chosen && *chosen == method;
            });
            ASSERT_NE(rule, before.end());
            MenuAnswer answer(rule->Caption);
            way.open();
            PumpUntil(window, answer);
            EXPECT_EQ(answer.Lines(), Expected(before)) << "the logic's lines, the chosen rule checked";
            EXPECT_EQ(window.Logic().ChosenEvents(), method);
            const std::string shown = window.Pane().Content().Text();
            if (method == c3d::EventMethod::AnyWriter) {
                EXPECT_EQ(shown.rfind("Events by the writers' conventions: 7 of 7 records (short names 7)\r\n", 0), 0u)
                    << shown.substr(0, 80);
                EXPECT_EQ(window.Logic().Trial().Trial().Events.ValidStrideCount, 2);
            } else {
                EXPECT_EQ(shown, standard) << "back to the EVENT group's own events, byte for byte";
            }
        }
    }
}

}  // namespace
