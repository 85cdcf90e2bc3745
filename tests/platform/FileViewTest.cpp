// The bounded file view: the bytes of the file wherever a read falls, zeros
// outside it, files that change under the view, faults that are not the
// view's, and names that are no file.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FileView.h"
#include "tests/support/TestFiles.h"

namespace {

// Many pages long, each byte telling its offset apart.
std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The file's time is set well back, so that any later write changes it.
std::string WriteOld(const testsupport::TempDir& dir, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.Write("trial.c3d", bytes);
    const struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

constexpr std::size_t kSize = 1'300'000;

TEST(FileView, ReadsTheFileAnywhereAndZerosOutsideIt) {
    testsupport::TempDir dir;
    const std::vector<uint8_t> bytes = Pattern(kSize);
    platform::FileView view;
    ASSERT_TRUE(view.Open(WriteOld(dir, bytes)));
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
    const struct {
        const char* name;
        void (*change)(const std::string& path);
        bool vanishes;
    } cases[] = {
        {"shortened", [](const std::string& path) { std::filesystem::resize_file(path, 1000); }, true},
        {"emptied", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); }, true},
        {"lengthened", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::app) << "x"; },
         false},
        {"written in place",
         [](const std::string& path) {
             std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).seekp(900'000) << "new";
         },
         false},
    };
    for (const auto& k : cases) {
        testsupport::TempDir dir;
        const std::string path = WriteOld(dir, Pattern(kSize));
        platform::FileView view;
        ASSERT_TRUE(view.Open(path));
        std::vector<uint8_t> start(16);
        view.Read(1, start.data(), start.size());
        ASSERT_FALSE(view.Changed()) << k.name;
        k.change(path);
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
    // More views than the first block of the fault handler's registry holds.
    testsupport::TempDir dir;
    const std::string path = WriteOld(dir, Pattern(kSize));
    std::vector<platform::FileView> views(150);
    for (platform::FileView& view : views) {
        ASSERT_TRUE(view.Open(path));
        ASSERT_EQ(view.ByteAt(2), 7);
    }
    views[3].Close();  // a free entry among taken ones
    std::filesystem::resize_file(path, 1000);
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i == 3) continue;
        EXPECT_EQ(views[i].ByteAt(kSize), 0) << i;
        EXPECT_EQ(views[i].ByteAt(2), 0) << i;  // still in the file, but the view has changed
        EXPECT_TRUE(views[i].Changed()) << i;
    }
}

// A fault outside every view is none of the views': it goes to the handler
// that was there before, or ends the process as it would have without them.
TEST(FileViewDeathTest, AFaultOutsideEveryViewIsPassedOn) {
    // Each case in a fresh process, which installs the guard after the handler before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const std::string path = WriteOld(dir, Pattern(kSize));
    const auto touchAVanishedPageOfAnotherMapping = [&path] {
        ::alarm(30);  // a handler that swallowed the fault would repeat it forever
        platform::InstallMappingGuard();
        platform::FileView view;
        if (!view.Open(path)) return;
        const int fd = ::open(path.c_str(), O_RDONLY);
        void* other = ::mmap(nullptr, kSize, PROT_READ, MAP_SHARED, fd, 0);
        std::filesystem::resize_file(path, 1000);
        [[maybe_unused]] volatile uint8_t byte = static_cast<const volatile uint8_t*>(other)[kSize - 1];
    };
    EXPECT_EXIT(
        {
            struct sigaction before {};
            before.sa_handler = [](int) { ::_exit(42); };
            ::sigaction(SIGBUS, &before, nullptr);
            touchAVanishedPageOfAnotherMapping();
        },
        testing::ExitedWithCode(42), "");
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own handler was there before: it reports the fault.
    EXPECT_EXIT(touchAVanishedPageOfAnotherMapping(), testing::ExitedWithCode(1), "BUS");
#else
    EXPECT_EXIT(touchAVanishedPageOfAnotherMapping(), testing::KilledBySignal(SIGBUS), "");
#endif
}

// The guard is the program's choice: a process that did not install it is
// ended by a vanished page, as a plain mapping would end it.
TEST(FileViewDeathTest, WithoutTheGuardAVanishedPageEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing installed it
    testsupport::TempDir dir;
    const std::string path = WriteOld(dir, Pattern(kSize));
    const auto readAVanishedPage = [&path] {
        platform::FileView view;
        if (!view.Open(path)) return;
        std::filesystem::resize_file(path, 1000);
        std::exit(view.ByteAt(kSize));
    };
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EXIT(readAVanishedPage(), testing::ExitedWithCode(1), "BUS");
#else
    EXPECT_EXIT(readAVanishedPage(), testing::KilledBySignal(SIGBUS), "");
#endif
}

TEST(FileView, RefusesAtOnceWhatIsNoRegularFile) {
    testsupport::TempDir dir;
    const std::string fifo = (dir.Path() / "trial.c3d").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path() / "folder.c3d");
    for (const std::string& path :
         {fifo, (dir.Path() / "folder.c3d").string(), std::string("/dev/null"), (dir.Path() / "none.c3d").string()}) {
        // Refused, not waited on: a FIFO's open would wait for a writer forever.
        platform::FileView view;
        EXPECT_FALSE(view.Open(path)) << path;
        EXPECT_FALSE(view.IsOpen()) << path;
    }
}

}  // namespace
