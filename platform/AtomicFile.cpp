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

namespace platform {
namespace {

// Creates a fresh file beside the target; the name holds the process id so
// that two starts in one folder never share a temporary file.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

bool Publish(const std::string& temporary, const std::string& target, bool replace) {
    if (replace) return ::rename(temporary.c_str(), target.c_str()) == 0;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // File systems without the no-replace rename: a hard link fails as well
    // when the target exists.
    if (::link(temporary.c_str(), target.c_str()) != 0) return false;
    ::unlink(temporary.c_str());
    return true;
}

// Writes through `fill` into a temporary file and publishes it; cleans up on
// failure and tells the system's reason for the step that failed.
template <typename Fill>
bool WriteThroughTemporary(const std::string& target, mode_t mode, bool replace, std::string* reason, Fill fill) {
    const auto fail = [&] {
        if (reason) *reason = std::strerror(errno != 0 ? errno : EIO);
        return false;
    };
    std::string temporary;
    errno = 0;
    const int fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) return fail();
    const bool filled = fill(fd);
    const int fillError = errno;
    const bool closed = ::close(fd) == 0;
    if (filled && closed && Publish(temporary, target, replace)) return true;
    if (!filled) errno = fillError;
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return fail();
}

}  // namespace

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
