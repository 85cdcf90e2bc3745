#pragma once
// The plain message box of the program: the message as plain text, an OK
// button, no icon, the title "Kelvane". Modal; returns when the user closes
// it (at once in an unattended run).
#include <string_view>

class QWidget;

namespace dialogs {

void ShowPlainMessage(QWidget* owner, std::string_view message);

}  // namespace dialogs
