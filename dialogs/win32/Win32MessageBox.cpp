#include "dialogs/win32/Win32MessageBox.h"

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/Unattended.h"
#include "platform/win32/Utf16.h"

namespace dialogs {

namespace {

// The state of the one box shown at a time, read by the two callbacks; all
// of it lives on the program's one thread.
struct BoxState {
    std::wstring title;
    std::vector<std::wstring> captions;
    std::vector<int> results;  // the control identifiers of the set's buttons
    HHOOK hook = nullptr;
    HWND box = nullptr;
    bool timedOut = false;
};
BoxState state;

LRESULT CALLBACK MsgBoxHookProc(int code, WPARAM wParam, LPARAM) {
    if (code == HCBT_ACTIVATE) {
        state.box = reinterpret_cast<HWND>(wParam);
        SetWindowTextW(state.box, state.title.c_str());
        for (std::size_t i = 0; i < state.results.size() && i < state.captions.size(); ++i)
            SetDlgItemTextW(state.box, state.results[i], state.captions[i].c_str());
        // Only the first activation is handled.
        UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
    return 0;
}

void CALLBACK MsgBoxTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (state.box && IsWindow(state.box)) {
        PostMessageW(state.box, WM_CLOSE, 0, 0);
        state.timedOut = true;
    }
}

}  // namespace

int Win32MessageBoxService::Show(const MsgBoxRequest& request, bool& timedOut) {
    timedOut = false;
    if (const std::optional<int> answered = UnattendedResult(request)) return *answered;
    state = BoxState{};
    state.title = platform::win32::Wide(request.title);
    // The caller's captions; the system's own buttons keep theirs.
    for (const std::string& caption : request.captions) state.captions.push_back(platform::win32::Wide(caption));
    state.results = ButtonResults(request.buttons);
    state.hook = SetWindowsHookExW(WH_CBT, MsgBoxHookProc, nullptr, GetCurrentThreadId());
    UINT_PTR timer = 0;
    if (request.timeoutMs > 0) timer = SetTimer(nullptr, 0, static_cast<UINT>(request.timeoutMs), MsgBoxTimerProc);
    const std::wstring blankCaption(120, L' ');
    const int result = MessageBoxW(static_cast<HWND>(request.owner), platform::win32::Wide(request.prompt).c_str(),
                                   blankCaption.c_str(), static_cast<UINT>(request.options | request.buttons));
    if (timer) KillTimer(nullptr, timer);
    if (state.hook) UnhookWindowsHookEx(state.hook);
    timedOut = state.timedOut;
    state = BoxState{};
    return timedOut ? kResultNone : result;
}

}  // namespace dialogs
