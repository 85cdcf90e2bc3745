/*
 * Shows a UTF-8 message through the system's message box service and drops both the result and the
 * time-out flag.
 */
#include "dialogs/win32/PlainMessage.h"

#include "dialogs/win32/Win32MessageBox.h"

namespace dialogs {

void ShowPlainMessage(HWND owner, std::string_view utf8Message) {
    MsgBoxRequest request;
    request.owner = owner;
    request.title = "Kelvane";
    request.prompt = utf8Message;
    bool timedOut = false;
    Win32MessageBoxService().Show(request, timedOut);
}

}  // namespace dialogs
