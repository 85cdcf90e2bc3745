/*
 * Creates or empties a file for binary writing; null on failure.
 */
#include "platform/Files.h"

#include "platform/win32/Utf16.h"

namespace platform {

std::FILE* CreateFileForWriting(const std::string& path) { return ::_wfopen(win32::Wide(path).c_str(), L"wb"); }

}  // namespace platform
