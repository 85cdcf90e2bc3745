#pragma once
// Paths and messages are UTF-8 inside the program and UTF-16 at every
// Windows call; report text stays 8-bit in the ANSI code page.
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The system's words for an error code, without the line end it ends in.
std::string ErrorText(unsigned long code);

}  // namespace platform::win32
