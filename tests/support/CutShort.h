#pragma once
// Shortens a file as another program would while views of it are open.
#include <cstdint>
#include <string>

namespace testsupport {

// Cuts the file at path to size bytes, whatever maps it. On Linux a plain
// truncation. Windows refuses to shorten a mapped file; under Wine, where the
// Windows build's tests run, a Linux program does it as one outside the
// system's rules. False where nothing can (Windows itself).
bool CutShortFromOutside(const std::string& path, std::int64_t size);

}  // namespace testsupport
