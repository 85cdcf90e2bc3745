/*
 * Translates between the system's seconds and nanoseconds since 1970 and unsigned 100-nanosecond
 * ticks since 1601. Reading and writing go through a descriptor opened for that one call, with the
 * two tick converters in between. The local conversions shift a tick count by the present offset,
 * while the date text is made straight from the file's own time.
 */
#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace platform {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// Times before 1601 have no tick value; they read as 0, "no time".
uint64_t TicksFromTimespec(const struct statx_timestamp& t) {
    if (t.tv_sec < -kSecondsFrom1601To1970) return 0;
    // Second 0 of 1970 becomes 116444736000000000 ticks. Nanoseconds below a full tick are
    // dropped: 250 ns gives 2 ticks.
    return static_cast<uint64_t>(t.tv_sec + kSecondsFrom1601To1970) * kTicksPerSecond + t.tv_nsec / 100;
}

struct timespec TimespecFromTicks(uint64_t ticks) {
    struct timespec t {};
    // The subtraction is signed because ticks before 1970 give negative seconds; the remainder in
    // tv_nsec stays non-negative, as timespec requires.
    t.tv_sec = static_cast<time_t>(static_cast<int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    t.tv_nsec = static_cast<long>(ticks % kTicksPerSecond) * 100;
    return t;
}

int64_t OffsetTicksNow() {
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (!::localtime_r(&now, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace

bool ReadFileTimes(const std::string& path, FileTimeSet& times) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct statx info {};
    // The empty path with AT_EMPTY_PATH makes statx describe the open descriptor itself.
    const bool read = ::statx(fd, "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &info) == 0;
    ::close(fd);
    if (!read) return false;
    // The mask tells whether the file system supplied a creation time.
    times.creation = (info.stx_mask & STATX_BTIME) ? TicksFromTimespec(info.stx_btime) : 0;
    times.lastAccess = TicksFromTimespec(info.stx_atime);
    times.lastWrite = TicksFromTimespec(info.stx_mtime);
    return true;
}

bool WriteFileTimes(const std::string& path, uint64_t /*creation*/, uint64_t lastAccess, uint64_t lastWrite) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const struct timespec times[2] = {TimespecFromTicks(lastAccess), TimespecFromTicks(lastWrite)};
    const bool set = ::futimens(fd, times) == 0;
    const bool closed = ::close(fd) == 0;
    return set && closed;
}

// West of Greenwich the offset is negative; its cast wraps, and the unsigned sum wraps back to the
// smaller value.
uint64_t FileTimeToLocal(uint64_t universal) { return universal + static_cast<uint64_t>(OffsetTicksNow()); }

uint64_t LocalToFileTime(uint64_t local) { return local - static_cast<uint64_t>(OffsetTicksNow()); }

std::string LastWriteLocalDate(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";
    struct tm local {};
    if (!::localtime_r(&info.st_mtime, &local)) return "";
    char day[16];
    return std::strftime(day, sizeof day, "%Y-%m-%d", &local) ? day : "";
}

}  // namespace platform
