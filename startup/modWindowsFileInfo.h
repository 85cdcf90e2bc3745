#pragma once
// File times as date values: whole days since 1899-12-30 plus the fraction of
// a day (one second is 1/86400), the way the platform's date type holds them.
// Before that day the fraction still counts forward: -1.25 is 1899-12-29 06:00.
#include <cstdint>
#include <optional>
#include <string>

namespace startup {

// 0 for a file time whose high or low 32-bit half is 0; fractions of a second are dropped.
double DateFromFileTime(uint64_t ticks);
// The file time of the date rounded to whole seconds; none for a date outside
// the file times (before 1601 or beyond what 64 bits of ticks hold).
std::optional<uint64_t> FileTimeFromDate(double date);

// Reads the creation, last-access and last-write times; with asLocalTime they
// are converted from universal to local time first. A file system that keeps
// no creation time gives 0 for it.
bool GetFileTimes(const std::string& path, double& creation, double& lastAccess, double& lastWrite, bool asLocalTime);

// Sets the times from date values (seconds only), converted from local time
// with asLocalTime. A creation time of 0, or one the file system cannot set
// (POSIX), is left as it is; True when the times are set.
bool SetFileTimes(const std::string& path, double creation, double lastAccess, double lastWrite, bool asLocalTime);

}  // namespace startup
