/*
 * Checks the conversion between file-time ticks and date values (days, with the time of day as a
 * fraction) in both directions, then setting and reading the times of real files. Ticks and Date
 * build the expected values from whole seconds, so the conversion tables need no file. The fixture
 * pins TZ for the test that tells local from universal time and puts it back afterwards. The last
 * test expects false results for unusable paths and dates.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "startup/modWindowsFileInfo.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr int64_t kUnixAt2000 = 946'684'800;  // 2000-01-01 00:00:00 UTC, date value 36526

// File-time ticks: 100 ns since 1601-01-01.
uint64_t Ticks(int64_t unixSeconds, int64_t nanoseconds = 0) {
    // The shift of 11'644'473'600 s is the 134'774 days from 1601 to 1970; adding it before the
    // cast keeps dates before 1970 positive.
    return static_cast<uint64_t>(unixSeconds + 11'644'473'600) * 10'000'000 + static_cast<uint64_t>(nanoseconds / 100);
}

double Date(int64_t day, int64_t secondsOfDay) {
    return static_cast<double>(day) + static_cast<double>(secondsOfDay) / 86400.0;
}

TEST(FileTimes, DateValuesOfFileTimes) {
    struct Case {
        uint64_t ticks;
        double date;
    };
    // The second case lies one tick below the next second and still gives exactly noon. Before day
    // 0 the whole part is negative while the fraction still runs forward: 06:00 on day -1 is
    // -1.25, not -0.75.
    const Case cases[] = {
        {Ticks(0), 25569.0},
        {Ticks(kUnixAt2000 + 43200, 999'999'900), 36526.5},  // fractions of a second dropped
        {Ticks(1'700'000'000), Date(45244, 80000)},
        {Ticks(-2'209'161'600), 0.0},    // 1899-12-30 00:00
        {Ticks(-2'209'226'400), -1.25},  // 1899-12-29 06:00: the fraction counts forward
        {0x12345678u, 0.0},              // high half 0
        {0x0123456700000000u, 0.0},      // low half 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(startup::DateFromFileTime(c.ticks), c.date);
    }
}

TEST(FileTimes, FileTimesOfDateValues) {
    struct Case {
        double date;
        int64_t unixSeconds;
    };
    // 0.01 day is 864 s, so 432 s after midnight steps back to 85'968 s of the previous day. Such
    // sums are not exact in binary, hence rounding to the nearest second: 0.4 s goes down, 0.6 s
    // up.
    const Case cases[] = {
        {25569.0, 0},
        {36526.5, kUnixAt2000 + 43200},
        {36526.5 - 0.01, kUnixAt2000 + 43200 - 864},  // the hand-over's step back
        {Date(36526, 432) - 0.01, kUnixAt2000 + 432 - 864},
        {Date(36526, 86399) + 0.4 / 86400, kUnixAt2000 + 86399},
        {Date(36526, 86399) + 0.6 / 86400, kUnixAt2000 + 86400},  // rounds into the next day
        {-1.25, -2'209'226'400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(startup::FileTimeFromDate(c.date), Ticks(c.unixSeconds));
    }
    // Tick 0 is date value -109'205, so -109'207 would need a negative file time.
    for (const double outside : {std::nan(""), -109'207.0, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(startup::FileTimeFromDate(outside).has_value()) << outside;
}

// Runs the body in a time zone three hours east of universal time.
class FileTimesInZone : public testing::Test {
  protected:
    void SetUp() override {
        // POSIX counts the TZ offset westward, so "UTC-3" is three hours ahead. The C library
        // picks up a change of TZ for certain only through tzset.
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        ::setenv("TZ", "UTC-3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", saved_.c_str(), 1);
        ::tzset();
    }
    std::string saved_;
};

TEST_F(FileTimesInZone, SetAndGetWholeSecondsInUniversalAndLocalTime) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("kelvane_Fix", "x");
    struct Case {
        bool local;
        int64_t offsetSeconds;
    };
    // 36526.25 is 06:00, or 21'600 s; taken as local time it must be stored as 10'800 s of the
    // universal day.
    for (const Case c : {Case{false, 0}, Case{true, 3 * 3600}}) {
        SCOPED_TRACE(c.local ? "local" : "universal");
        ASSERT_TRUE(startup::SetFileTimes(path, 0, 36526.25, 36526.5, c.local));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_atim.tv_sec, kUnixAt2000 + 21600 - c.offsetSeconds);
        EXPECT_EQ(info.st_mtim.tv_sec, kUnixAt2000 + 43200 - c.offsetSeconds);
        EXPECT_EQ(info.st_mtim.tv_nsec, 0);
        double creation = -1, access = -1, write = -1;
        ASSERT_TRUE(startup::GetFileTimes(path, creation, access, write, c.local));
        EXPECT_EQ(access, 36526.25);
        EXPECT_EQ(write, 36526.5);
        // Reading with the opposite flag shifts by 3 h, or 0.125 day: noon set as local time reads
        // as 09:00 universal, 36526.375.
        ASSERT_TRUE(startup::GetFileTimes(path, creation, access, write, !c.local));
        EXPECT_DOUBLE_EQ(write, 36526.5 + (c.local ? -0.125 : 0.125));
    }
}

TEST(FileTimes, FailuresAreResults) {
    testsupport::TempDir dir;
    const std::string missing = (dir.Path() / "missing").string();
    const std::string present = dir.Write("present", "x");
    double creation = 0, access = 0, write = 0;
    EXPECT_FALSE(startup::GetFileTimes(missing, creation, access, write, true));
    EXPECT_FALSE(startup::SetFileTimes(missing, 0, 36526, 36526, true));
    // The file exists here, so only the NaN write time can cause the failure.
    EXPECT_FALSE(startup::SetFileTimes(present, 0, 36526, std::nan(""), false));
    EXPECT_FALSE(
        startup::SetFileTimes(dir.Path().string(), 0, 36526, 36526, false));  // a folder opens for reading only
}

}  // namespace
