// Whole-file writes: a process killed while it writes leaves nothing but, at
// most, the whole file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Temporaries.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesNothingOrTheWholeFile) {
    const std::vector<uint8_t> bytes(std::size_t{64} << 20, 7);  // long enough to be caught writing
    for (const int delayMs : {0, 5, 20, 60}) {
        testsupport::TempDir dir;
        const std::string target = (dir.Path() / "walk-L1.gcd").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit, so it neither runs the destructor of its copy of dir nor goes
        // on with the parent's tests.
        if (child == 0) ::_exit(platform::WriteFileAtomically(target, bytes, true) ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        // Waiting for the child ends its writing before the folder is listed. Its status goes
        // unchecked, because a child that finished before the kill is as valid as one cut off.
        int status = 0;
        ::waitpid(child, &status, 0);
        // An empty folder passes; an entry must be the target at its full 67,108,864 bytes.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path(), target) << "left behind after " << delayMs << " ms";
            EXPECT_EQ(entry.file_size(), bytes.size()) << delayMs;
        }
    }
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A run interrupted while its workers replace files removes its temporary
// files and ends as the signal does.
TEST(AtomicFile, AnInterruptedReplacerLeavesNoTemporaryFile) {
    constexpr int kWorkers = 8;
    for (const int signal : {SIGINT, SIGTERM}) {
        for (int delayMs = 0; delayMs < 40; delayMs += 4) {
            testsupport::TempDir dir;
            std::vector<std::string> expected;
            // Eight workers give walk-L0 to walk-L7, already in the order Entries returns; from
            // eleven on, walk-L10 would sort before walk-L2 and this list would need sorting too.
            for (int w = 0; w < kWorkers; ++w)
                expected.push_back(
                    std::filesystem::path(dir.Write("walk-L" + std::to_string(w) + ".gcd", "old")).filename());
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Comes before the first worker, so no temporary file exists while a signal would
                // still end the process without cleaning up.
                platform::RemoveTemporariesOnInterrupt();
                std::vector<std::thread> workers;
                for (const std::string& name : expected)
                    workers.emplace_back([target = (dir.Path() / name).string()] {
                        const std::vector<uint8_t> bytes(4096, 7);
                        // Endless, so the joins below never return and the child can't run on into
                        // the parent's code; the signal has to end it.
                        for (;;) platform::WriteFileAtomically(target, bytes, true);
                    });
                for (std::thread& w : workers) w.join();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ::kill(child, signal);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Entries(dir.Path()), expected) << signal << " after " << delayMs;
        }
    }
}

TEST(AtomicFile, ARegisteredNameGoesWithTheInterrupt) {
    testsupport::TempDir dir;
    const std::string name = (dir.Path() / "named.tmp").string();
    // The pipe replaces a delay: the read below blocks until the child has registered the name and
    // created the file.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::RemoveTemporariesOnInterrupt();
        // Registered before the file is created, so there is no moment when the file exists and
        // the interrupt doesn't know its name.
        const platform::TemporaryName registered(name);
        std::ofstream(name) << "x";
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(std::filesystem::exists(name));
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(std::filesystem::exists(name));
    ::close(ready[0]);
    ::close(ready[1]);
}

// What a killed run left goes at the next write into the folder; temporaries of
// live processes, and of other machines sharing the folder, stay.
TEST(AtomicFile, LeftoversOfRunsThatAreGoneGoAtTheNextWrite) {
    testsupport::TempDir dir;
    // A child that has ended and been waited for supplies a process number that was real but is no
    // longer running.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string ours =
        std::filesystem::path(platform::TemporaryPath((dir.Path() / "walk-L1.gcd").string(), 3)).filename();
    const std::string self = std::to_string(::getpid());
    // Swaps only the process number in a name the platform code made, keeping the rest: with 4711
    // as self and 4712 given, -4711- becomes -4712-. Searching from the end passes over the same
    // digits earlier in the name.
    const auto withPid = [&](const std::string& pid) {
        std::string name = ours;
        return name.replace(name.rfind("-" + self + "-") + 1, self.size(), pid);
    };
    // Process 1 runs as long as the system does, so its file counts as live.
    const std::string left = withPid(std::to_string(gone)), living = withPid("1");
    // The ended process's number under another host's name: it says nothing about a process here,
    // so the file must stay.
    const std::string otherHost = ".kelvane-elsewhere-" + std::to_string(gone) + "-0.tmp";
    for (const std::string& name : {left, living, otherHost, std::string(".kelvane-notes.tmp")}) dir.Write(name, "x");
    ASSERT_TRUE(platform::WriteFileAtomically((dir.Path() / "walk-L1.gcd").string(), std::vector<uint8_t>{1}, true));
    std::vector<std::string> expected = {living, otherHost, ".kelvane-notes.tmp", "walk-L1.gcd"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
}

}  // namespace
