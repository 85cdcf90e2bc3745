#pragma once
// Paths and texts are UTF-8 inside the program and UTF-16 at every call of
// the system.
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The system's words for an error code, without the line end it ends in.
std::string ErrorText(unsigned long code);

}  // namespace platform::win32
