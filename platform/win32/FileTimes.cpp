/*
 * Reads and sets a file's timestamps as 64-bit counts of 100-nanosecond steps since 1601 in UTC,
 * and converts them to local time and back. Ticks and FromTicks carry the values between such a
 * count and the two 32-bit halves Windows uses.
 */
#include "platform/FileTimes.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/Utf16.h"

namespace platform {
namespace {

uint64_t Ticks(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// 0x0000000200000005 splits into high 2 and low 5.
FILETIME FromTicks(uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open, so both callers return false for
// one.
HANDLE OpenExisting(const std::string& path, DWORD access) {
    return ::CreateFileW(win32::Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool ReadFileTimes(const std::string& path, FileTimeSet& times) {
    HANDLE file = OpenExisting(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME creation{}, lastAccess{}, lastWrite{};
    const bool read = ::GetFileTime(file, &creation, &lastAccess, &lastWrite) != 0;
    ::CloseHandle(file);
    // On failure the caller's times stay untouched.
    if (!read) return false;
    times = {Ticks(creation), Ticks(lastAccess), Ticks(lastWrite)};
    return true;
}

bool WriteFileTimes(const std::string& path, uint64_t creation, uint64_t lastAccess, uint64_t lastWrite) {
    HANDLE file = OpenExisting(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) return false;
    const FILETIME created = FromTicks(creation), accessed = FromTicks(lastAccess), written = FromTicks(lastWrite);
    // A creation time of 0 passes null, which leaves the file's own in place; the other two are
    // always passed.
    const bool set = ::SetFileTime(file, creation != 0 ? &created : nullptr, &accessed, &written) != 0;
    const bool closed = ::CloseHandle(file) != 0;
    return set && closed;
}

// Applies the daylight saving state of now, not of the given date, and returns the input unchanged
// if the conversion fails.
uint64_t FileTimeToLocal(uint64_t universal) {
    const FILETIME in = FromTicks(universal);
    FILETIME out{};
    return ::FileTimeToLocalFileTime(&in, &out) ? Ticks(out) : universal;
}

uint64_t LocalToFileTime(uint64_t local) {
    const FILETIME in = FromTicks(local);
    FILETIME out{};
    return ::LocalFileTimeToFileTime(&in, &out) ? Ticks(out) : local;
}

std::string LastWriteLocalDate(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(win32::Wide(path).c_str(), GetFileExInfoStandard, &data)) return "";
    SYSTEMTIME universal{}, local{};
    // This conversion uses the daylight saving rule for the date itself, so near midnight the day
    // can differ from FileTimeToLocal's.
    if (!::FileTimeToSystemTime(&data.ftLastWriteTime, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return "";
    char day[16];
    std::snprintf(day, sizeof day, "%04u-%02u-%02u", local.wYear, local.wMonth, local.wDay);
    return day;
}

}  // namespace platform
