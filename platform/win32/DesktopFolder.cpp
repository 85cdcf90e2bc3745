/*
 * Asks the Windows shell for a special folder by its CSIDL number and returns the path in UTF-8
 * with a closing separator, or an empty string on failure.
 */
#include "platform/DesktopFolder.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/PlatformNames.h"
#include "platform/win32/Utf16.h"

namespace platform {

std::string GetSpecialFolderPath(int csidl) {
    PIDLIST_ABSOLUTE list = nullptr;
    if (::SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK) return "";
    wchar_t path[MAX_PATH] = {};
    const bool found = ::SHGetPathFromIDListW(list, path) != 0;
    ::CoTaskMemFree(list);
    std::string folder = found ? win32::Utf8(path) : "";
    if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
    return folder;
}

std::string GetDesktopFolder() { return GetSpecialFolderPath(kCsidlDesktop); }

}  // namespace platform
