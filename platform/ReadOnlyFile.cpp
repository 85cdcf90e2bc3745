// The existence and read-only tests, the same on every system: the standard library reads
// the permission bits, or the read-only attribute, through its own calls.
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Utf8Path.h"

namespace platform {

bool IsReadOnlyFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(Utf8Path(path), error);
    if (error || !fs::exists(status) || fs::is_symlink(status)) return false;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & kWrite) == fs::perms::none;
}

bool FileExists(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(Utf8Path(path), error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace platform
