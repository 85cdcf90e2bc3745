#pragma once
// The plain message box of the program: the message, an OK button, no icon,
// the title "Kelvane". Modal; returns when the user closes it.
#include <string_view>

class QWidget;

namespace platform::qt {

void ShowPlainMessage(QWidget* owner, std::string_view message);

}  // namespace platform::qt
