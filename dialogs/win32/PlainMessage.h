#pragma once
// The plain message box of the program: the message, an OK button, no icon,
// the title "Kelvane". Modal; returns when the user closes it.
#include <windows.h>

#include <string_view>

namespace dialogs {

void ShowPlainMessage(HWND owner, std::string_view utf8Message);

}  // namespace dialogs
