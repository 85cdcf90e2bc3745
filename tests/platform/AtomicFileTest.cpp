// Whole-file writes: a process killed while it writes leaves nothing but, at
// most, the whole file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesNothingOrTheWholeFile) {
    const std::vector<uint8_t> bytes(std::size_t{64} << 20, 7);  // long enough to be caught writing
    for (const int delayMs : {0, 5, 20, 60}) {
        testsupport::TempDir dir;
        const std::string target = (dir.Path() / "walk-L1.gcd").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(platform::WriteFileAtomically(target, bytes, true) ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path(), target) << "left behind after " << delayMs << " ms";
            EXPECT_EQ(entry.file_size(), bytes.size()) << delayMs;
        }
    }
}

}  // namespace
