// The bounded file view on every system: the bytes of the file wherever a
// read falls, zeros outside it, and files that change under the view.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileView.h"
#include "platform/Utf8Path.h"
#include "tests/platform/ViewFile.h"
#include "tests/support/CutShort.h"

namespace {

constexpr std::size_t kSize = testsupport::kViewFileSize;

TEST(FileView, ReadsTheFileAnywhereAndZerosOutsideIt) {
    testsupport::TempDir dir;
    const std::vector<uint8_t> bytes = testsupport::ViewPattern(kSize);
    platform::FileView view;
    ASSERT_TRUE(view.Open(testsupport::WriteOldViewFile(dir, bytes)));
    EXPECT_EQ(view.Size(), static_cast<int64_t>(kSize));
    const auto expected = [&](int64_t position, std::size_t n) {
        std::vector<uint8_t> e(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int64_t offset = position - 1 + static_cast<int64_t>(i);
            e[i] = offset >= 0 && offset < static_cast<int64_t>(kSize) ? bytes[static_cast<std::size_t>(offset)] : 0;
        }
        return e;
    };
    const int64_t piece = 256 << 10;
    const std::pair<int64_t, std::size_t> reads[] = {
        {1, 512},        {-3, 8},           {piece - 2, 8},    {piece + 1, 4}, {3 * piece - 100, 2 * piece},
        {kSize - 3, 8},  {kSize + 1, 4},    {kSize + 1000, 1}, {1, kSize},     {-piece, 2 * piece},
        {2 * piece, 16}, {5 * piece - 1, 3}};
    // Twice through, as the gait commands read a file.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [position, n] : reads) {
            std::vector<uint8_t> got(n, 0xEE);
            view.Read(position, got.data(), n);
            EXPECT_EQ(got, expected(position, n)) << "pass " << pass << " at " << position << " n " << n;
            EXPECT_EQ(view.ByteAt(position), expected(position, 1)[0]) << position;
            const std::vector<uint8_t> two = expected(position, 2);
            EXPECT_EQ(view.ReadUInt16(position), two[0] | (two[1] << 8)) << position;
        }
    }
    EXPECT_FALSE(view.Changed());
}

TEST(FileView, AFileThatChangesUnderTheViewReadsAsChanged) {
    // Shortened, the part read next is gone: the read itself gives zeros, no
    // signal. Otherwise the change shows when the view is asked.
    platform::InstallMappingGuard();
    // Windows refuses to shorten a mapped file; only a program outside its
    // rules can (see CutShortFromOutside), and where none can those cases go.
    using testsupport::CutShortFromOutside;
    const struct {
        const char* name;
        bool (*change)(const std::string& path);
        bool vanishes;
    } cases[] = {
        {"shortened", [](const std::string& path) { return CutShortFromOutside(path, 1000); }, true},
        {"emptied", [](const std::string& path) { return CutShortFromOutside(path, 0); }, true},
        {"lengthened",
         [](const std::string& path) {
             return static_cast<bool>(std::ofstream(platform::Utf8Path(path), std::ios::binary | std::ios::app) << "x");
         },
         false},
        {"written in place",
         [](const std::string& path) {
             std::fstream file(platform::Utf8Path(path), std::ios::binary | std::ios::in | std::ios::out);
             return static_cast<bool>(file.seekp(900'000) << "new");
         },
         false},
    };
    for (const auto& k : cases) {
        testsupport::TempDir dir;
        const std::string path = testsupport::WriteOldViewFile(dir, testsupport::ViewPattern(kSize));
        platform::FileView view;
        ASSERT_TRUE(view.Open(path));
        std::vector<uint8_t> start(16);
        view.Read(1, start.data(), start.size());
        ASSERT_FALSE(view.Changed()) << k.name;
        if (!k.change(path)) {
            ASSERT_TRUE(k.vanishes) << k.name << ": the change could not be made";
            continue;
        }
        // A part of the file not read yet, and across the end of the file as opened.
        std::vector<uint8_t> later(16, 0xEE);
        view.Read(800'001, later.data(), later.size());
        std::vector<uint8_t> acrossTheEnd(16, 0xEE);
        view.Read(kSize - 7, acrossTheEnd.data(), acrossTheEnd.size());
        if (k.vanishes) {
            EXPECT_EQ(later, std::vector<uint8_t>(16, 0)) << k.name;
            EXPECT_EQ(acrossTheEnd, std::vector<uint8_t>(16, 0)) << k.name;
        }
        EXPECT_TRUE(view.Changed()) << k.name;
        // From then on nothing of the file is trusted, not even what was read before.
        EXPECT_EQ(view.ByteAt(1), 0) << k.name;
        view.Read(800'001, later.data(), later.size());
        EXPECT_EQ(later, std::vector<uint8_t>(16, 0)) << k.name;
        EXPECT_EQ(view.Size(), static_cast<int64_t>(kSize)) << k.name;
        EXPECT_TRUE(view.Changed()) << k.name;
    }
}

TEST(FileView, ViewsOpenTogetherAreEachKeptFromTheFault) {
    platform::InstallMappingGuard();
    // More views than the first block of the POSIX fault handler's registry holds.
    testsupport::TempDir dir;
    const std::string path = testsupport::WriteOldViewFile(dir, testsupport::ViewPattern(kSize));
    std::vector<platform::FileView> views(150);
    for (platform::FileView& view : views) {
        ASSERT_TRUE(view.Open(path));
        ASSERT_EQ(view.ByteAt(2), 7);
    }
    views[3].Close();  // a free entry among taken ones
    if (!testsupport::CutShortFromOutside(path, 1000)) GTEST_SKIP() << "no program here can cut a mapped file short";
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i == 3) continue;
        EXPECT_EQ(views[i].ByteAt(kSize), 0) << i;
        EXPECT_EQ(views[i].ByteAt(2), 0) << i;  // still in the file, but the view has changed
        EXPECT_TRUE(views[i].Changed()) << i;
    }
}

}  // namespace
