// The bounded file view on POSIX: faults that are not the view's, a process
// without the guard, and names that are no file.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FileView.h"
#include "tests/platform/ViewFile.h"

namespace {

constexpr std::size_t kSize = testsupport::kViewFileSize;

// A fault outside every view is none of the views': it goes to the handler
// that was there before, or ends the process as it would have without them.
TEST(FileViewDeathTest, AFaultOutsideEveryViewIsPassedOn) {
    // Each case in a fresh process, which installs the guard after the handler before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const std::string path = testsupport::WriteOldViewFile(dir, testsupport::ViewPattern(kSize));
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
    const std::string path = testsupport::WriteOldViewFile(dir, testsupport::ViewPattern(kSize));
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
