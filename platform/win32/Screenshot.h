#pragma once
// A picture of a window as the screen shows it, saved as a compressed PNG. The pixels
// come from the screen itself: Wine's PrintWindow leaves the children out.
#include <windows.h>

#include <string>

namespace platform::win32 {

// False when the picture could not be taken or written.
bool SaveWindowPicture(HWND window, const std::string& utf8Path);

}  // namespace platform::win32
