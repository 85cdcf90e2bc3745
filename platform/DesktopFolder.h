#pragma once
// The user's special folders, found the way the system records them (the
// shell's folders on Windows, the XDG user dirs elsewhere), with a trailing
// separator so a file name can be appended directly.
#include <string>

namespace platform {

// Shell folder identifier of the desktop.
inline constexpr int kCsidlDesktop = 0x10;

// The folder's path ending in the path separator, or "" when it cannot be
// found (no home folder, or no such folder on disk). Only the desktop is known.
std::string GetSpecialFolderPath(int csidl);
std::string GetDesktopFolder();

}  // namespace platform
