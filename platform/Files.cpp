/*
 * Opens through stdio in binary mode; the caller closes the stream.
 */
#include "platform/Files.h"

namespace platform {

std::FILE* CreateFileForWriting(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

}  // namespace platform
