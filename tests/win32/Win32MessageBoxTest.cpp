// The question box on Win32, a real modal message box under Wine: the title
// and captions the caller gives, the answer by the pressed button, and the
// time-out. A thread timer, delivered inside the box's own loop, reads the
// box and presses its buttons as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/win32/Win32MessageBox.h"
#include "platform/win32/Utf16.h"

namespace {

// What the timer saw of the box, and the button it is to press (0: none).
struct Seen {
    std::string title;
    std::vector<std::string> captions;
    int press = 0;
    bool close = false;
};
Seen seen;
std::vector<int> buttonIds;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32770") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

std::string TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return platform::win32::Utf8(text);
}

void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !IsWindowVisible(box)) return;
    KillTimer(nullptr, timer);
    seen.title = TextOf(box);
    for (const int id : buttonIds) seen.captions.push_back(TextOf(GetDlgItem(box, id)));
    if (seen.press) PostMessageW(box, WM_COMMAND, MAKEWPARAM(seen.press, BN_CLICKED), 0);
    if (seen.close) PostMessageW(box, WM_CLOSE, 0, 0);
}

std::string Ask(int buttons, int timeoutMs, int press, bool close = false) {
    seen = Seen{};
    seen.press = press;
    seen.close = close;
    buttonIds = dialogs::ButtonResults(buttons);
    SetTimer(nullptr, 0, 50, Answer);
    dialogs::Win32MessageBoxService box;
    return dialogs::MsgBoxPlus(box, nullptr, buttons, "Writing GCD file", "The GCD file exists.",
                               dialogs::kIconQuestion, "Yes", "Yes to All", "Cancel", timeoutMs);
}

TEST(Win32MessageBox, ShowsTheCallersTitleAndCaptionsAndAnswersByButton) {
    const struct {
        int press;
        bool close;
        std::string answer;
    } cases[] = {
        {IDYES, false, "Yes"},
        {IDNO, false, "Yes to All"},
        {IDCANCEL, false, "Cancel"},
        {0, true, "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(Ask(dialogs::kButtonsYesNoCancel, 0, c.press, c.close), c.answer);
        EXPECT_EQ(seen.title, "Writing GCD file") << "not the blank caption the box is made with";
        EXPECT_EQ(seen.captions, (std::vector<std::string>{"Yes", "Yes to All", "Cancel"}));
    }
}

TEST(Win32MessageBox, TimeOutClosesTheBoxByItself) {
    const DWORD start = GetTickCount();
    EXPECT_EQ(Ask(1, 300, 0), "TimedOut");
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_EQ(seen.captions, (std::vector<std::string>{"Yes", "Yes to All"})) << "the set's two buttons";
}

}  // namespace
