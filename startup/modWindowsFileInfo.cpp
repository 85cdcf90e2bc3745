/*
 * Converts between file times, counted in 100-nanosecond ticks from 1601, and date values held as
 * doubles, and uses this to read and set a file's three times. Reading goes from ticks through the
 * optional local shift to a date; setting goes back the same way. The shift is applied to ticks,
 * not to dates, and zero ticks skip it.
 */
#include "startup/modWindowsFileInfo.h"

#include <cmath>

#include "platform/FileTimes.h"

namespace startup {
namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kDaysFrom1601To1899_12_30 = 109'205;
// Days from 1601 that 63 bits of ticks can hold.
constexpr int64_t kDaysOfFileTimes = 10'675'199;

}  // namespace

double DateFromFileTime(uint64_t ticks) {
    if ((ticks >> 32) == 0 || (ticks & 0xFFFFFFFFu) == 0) return 0;
    const auto seconds = static_cast<int64_t>(ticks / kTicksPerSecond);
    const int64_t day = seconds / kSecondsPerDay - kDaysFrom1601To1899_12_30;
    const double timeOfDay = static_cast<double>(seconds % kSecondsPerDay) / kSecondsPerDay;
    // 1899-12-29 06:00 has day -1 and fraction 0.25; subtracting gives -1.25.
    return day >= 0 ? static_cast<double>(day) + timeOfDay : static_cast<double>(day) - timeOfDay;
}

std::optional<uint64_t> FileTimeFromDate(double date) {
    // Written as a negated condition so that NaN fails too, and placed ahead of the integer cast,
    // which is undefined for values out of range.
    if (!(date > -static_cast<double>(kDaysFrom1601To1899_12_30 + 1) &&
          date < static_cast<double>(kDaysOfFileTimes - kDaysFrom1601To1899_12_30 - 1)))
        return std::nullopt;
    const double wholeDays = std::trunc(date);
    int64_t day = static_cast<int64_t>(wholeDays) + kDaysFrom1601To1899_12_30;
    int64_t second = std::llround(std::fabs(date - wholeDays) * kSecondsPerDay);
    // Rounding can reach a full day: 0.999999 * 86400 is 86399.9, which becomes 86400 and so 00:00
    // of the next day.
    if (second == kSecondsPerDay) {
        second = 0;
        ++day;
    }
    if (day < 0) return std::nullopt;
    return static_cast<uint64_t>(day * kSecondsPerDay + second) * kTicksPerSecond;
}

bool GetFileTimes(const std::string& path, double& creation, double& lastAccess, double& lastWrite, bool asLocalTime) {
    platform::FileTimeSet times;
    if (!platform::ReadFileTimes(path, times)) return false;
    // A missing time stays missing instead of becoming the offset itself.
    const auto date = [asLocalTime](uint64_t ticks) {
        return DateFromFileTime(asLocalTime && ticks != 0 ? platform::FileTimeToLocal(ticks) : ticks);
    };
    creation = date(times.creation);
    lastAccess = date(times.lastAccess);
    lastWrite = date(times.lastWrite);
    return true;
}

bool SetFileTimes(const std::string& path, double creation, double lastAccess, double lastWrite, bool asLocalTime) {
    // A missing creation time (0) stays missing.
    const auto created = creation != 0 ? FileTimeFromDate(creation) : std::optional<uint64_t>(0);
    const auto access = FileTimeFromDate(lastAccess);
    const auto write = FileTimeFromDate(lastWrite);
    // All three dates are converted before anything is written, so one out of range stops the
    // write for all of them.
    if (!created || !access || !write) return false;
    const auto universal = [asLocalTime](uint64_t ticks) {
        return asLocalTime && ticks != 0 ? platform::LocalToFileTime(ticks) : ticks;
    };
    return platform::WriteFileTimes(path, universal(*created), universal(*access), universal(*write));
}

}  // namespace startup
