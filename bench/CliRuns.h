#pragma once
// kelvane-cli timed as a whole process: its start to its exit, stdin from and
// stdout to /dev/null, and the median of several runs after one that warms
// the page cache.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Seconds from the start of kelvane-cli with these arguments to its exit.
inline double RunSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    const std::string program = KELVANE_CLI;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

// setUp runs before each run, untimed.
inline double Median(
    const std::vector<std::string>& args, int runs, const std::function<void()>& setUp = [] {}) {
    setUp();
    RunSeconds(args);  // warms the page cache
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        setUp();
        seconds.push_back(RunSeconds(args));
    }
    std::nth_element(seconds.begin(), seconds.begin() + runs / 2, seconds.end());
    return seconds[static_cast<std::size_t>(runs / 2)];
}

}  // namespace bench
