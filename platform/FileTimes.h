#pragma once
// File times as the system's file-time calls hold them: 100-nanosecond ticks
// since 1601-01-01 (universal time, or local time after conversion).
#include <cstdint>
#include <string>

namespace platform {

struct FileTimeSet {
    uint64_t creation = 0;  // 0 where the file system keeps no creation time
    uint64_t lastAccess = 0;
    uint64_t lastWrite = 0;
};

// Opens the file for reading and reads its three times.
bool ReadFileTimes(const std::string& path, FileTimeSet& times);

// Opens the file for writing and sets its three times; a creation time of 0
// is left as it is, as on a file system that cannot set it (POSIX).
bool WriteFileTimes(const std::string& path, uint64_t creation, uint64_t lastAccess, uint64_t lastWrite);

// Like the system's local file-time conversion, both directions use the
// offset from universal time that is in force now (daylight saving included),
// so that a time converted to local and back is the time it was.
uint64_t FileTimeToLocal(uint64_t universal);
uint64_t LocalToFileTime(uint64_t local);

// The local calendar day of the file's last write as YYYY-MM-DD, under the
// time zone's rule of that day; "" when the file cannot be read.
std::string LastWriteLocalDate(const std::string& path);

}  // namespace platform
