#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileView.h"
#include "platform/TemporaryNameParts.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// The file being written, before it has the target's name.
struct Temporary {
    int fd = -1;
    std::string name;  // empty while the file has no name
};

int CreateNamed(const std::string& target, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryPath(target, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in the folder, linked in by its descriptor's path once
// complete; on file systems without unnamed files (or without /proc), a
// short name, which a killed run can leave behind.
bool CreateTemporary(const std::string& target, mode_t mode, Temporary& t) {
    const std::string folder = FolderOf(target);
    if (::access("/proc/self/fd", X_OK) == 0) {
        t.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (t.fd >= 0) return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    t.fd = CreateNamed(target, mode, t.name);
    return t.fd >= 0;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the complete file the target's name. An unnamed file is linked in
// at once when the name is free; to replace a file it takes a short name
// first, which the rename then moves over the target.
bool Publish(Temporary& t, const std::string& target, bool replace) {
    if (t.name.empty()) {
        const std::string self = DescriptorPath(t.fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST || !replace) return false;
        for (int attempt = 0; attempt < 100 && t.name.empty(); ++attempt) {
            const std::string name = TemporaryPath(target, attempt);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                t.name = name;
            else if (errno != EEXIST)
                return false;
        }
        if (t.name.empty()) return false;
    }
    if (replace) return ::rename(t.name.c_str(), target.c_str()) == 0;
    if (::renameat2(AT_FDCWD, t.name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // File systems without the no-replace rename: a hard link fails as well
    // when the target exists.
    if (::link(t.name.c_str(), target.c_str()) != 0) return false;
    ::unlink(t.name.c_str());
    return true;
}

// A file that is to be replaced gives the new one its permission bits and,
// where this process may, its owner and group.
void TakeOverMode(const std::string& target, int fd) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return;
    // The owner goes over only when this process may give it (as root), the
    // group when it is one of this process's; else the new file is its own.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0)
        errno = 0;
    ::fchmod(fd, existing.st_mode & 07777);
}

// Writes through `fill` into a temporary file and publishes it; cleans up on
// failure and tells the reason for the step that failed.
template <typename Fill>
bool WriteThroughTemporary(const std::string& target, mode_t mode, bool replace, std::string* reason, Fill fill) {
    const auto fail = [&](std::string_view why) {
        if (reason) *reason = why.empty() ? std::strerror(errno != 0 ? errno : EIO) : std::string(why);
        return false;
    };
    // Asked before the bytes are written and again just before the file takes the name.
    const auto readOnly = [&] { return replace && IsReadOnlyFile(target); };
    if (readOnly()) return fail(kReadOnlyReason);
    Temporary t;
    errno = 0;
    if (!CreateTemporary(target, mode, t)) return fail("");
    if (replace) TakeOverMode(target, t.fd);
    const bool filled = fill(t.fd);
    int error = errno;
    bool refused = false, published = false;
    if (filled) {
        refused = readOnly();
        published = !refused && Publish(t, target, replace);  // an unnamed file is linked by its descriptor
        error = errno;
    }
    if (::close(t.fd) != 0 && published) return fail("");
    if (published) return true;
    if (!t.name.empty()) ::unlink(t.name.c_str());
    if (refused) return fail(kReadOnlyReason);
    errno = error;
    return fail("");
}

}  // namespace

// A short name in the folder, whatever the length of the target's name.
std::string TemporaryPath(const std::string& target, int attempt) {
    return FolderOf(target) + "/.kelvane-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

bool IsTemporaryName(std::string_view fileName) {
    constexpr std::string_view prefix = ".kelvane-", suffix = ".tmp";
    return fileName.size() > prefix.size() + suffix.size() && fileName.starts_with(prefix) &&
           fileName.ends_with(suffix) &&
           IsProcessAndAttempt(fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size()));
}

bool WriteFileAtomically(const std::string& target, std::span<const uint8_t> bytes, bool replace, std::string* reason) {
    return WriteThroughTemporary(target, 0666, replace, reason, [&](int fd) { return WriteAll(fd, bytes); });
}

bool CopyFileAtomically(const std::string& source, const std::string& target) {
    struct stat info {};
    FileView view;
    if (::stat(source.c_str(), &info) != 0 || !view.Open(source)) return false;
    return WriteThroughTemporary(target, 0600, true, nullptr, [&](int out) {
        std::vector<uint8_t> piece(1 << 20);
        for (int64_t at = 0; at < view.Size(); at += static_cast<int64_t>(piece.size())) {
            const auto n = static_cast<std::size_t>(std::min<int64_t>(view.Size() - at, std::ssize(piece)));
            view.Read(at + 1, piece.data(), n);
            if (view.Changed() || !WriteAll(out, std::span(piece.data(), n))) return false;
        }
        const struct timespec times[2] = {{0, UTIME_NOW}, info.st_mtim};
        return ::fchmod(out, info.st_mode & 0777) == 0 && ::futimens(out, times) == 0;
    });
}

}  // namespace platform
