/*
 * Starts a program in a child process with a prepared environment and collects what it and its
 * descendants print. The parent builds all strings and pointer arrays first, forks, then reads the
 * pipe until end of file or the safety limit. End of file is the sign that the chain is over;
 * otherwise the process group is killed. Only then is the first process reaped and the output
 * split and sorted.
 */
#include "tests/startup/ProgramChain.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>

extern char** environ;

namespace startuptest {
namespace {

constexpr uid_t kNobody = 65534;
// Only a guard against a hanging chain; a chain normally ends in well under a second.
constexpr auto kSafetyLimit = std::chrono::seconds(120);

}  // namespace

ChainResult RunProgramChain(const std::string& program, const std::vector<std::string>& extraEnvironment,
                            bool asUnprivileged, const std::vector<std::string>& arguments) {
    std::vector<std::string> entries;
    // Compares names up to and including '=', so an extra "PATH=/x" replaces PATH but not PATHS.
    // Extras must contain '='; without it nameEnd wraps to 0 and each inherited entry would match.
    const auto overridden = [&](std::string_view entry) {
        return std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& extra) {
            const auto nameEnd = extra.find('=') + 1;
            return entry.substr(0, nameEnd) == std::string_view(extra).substr(0, nameEnd);
        });
    };
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, 8) != "KELVANE_" && !overridden(*entry)) entries.emplace_back(*entry);
    entries.emplace_back("KELVANE_WAIT_SCALE=0.001");
    entries.insert(entries.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    // The pointers lead into the strings of entries, which must not grow or change from here until
    // execve.
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    std::vector<std::string> words = arguments;
    std::vector<char*> argv{path.data()};
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ChainResult result;
    int pipeEnds[2];
    // The copy dup2 makes on standard output lacks the close-on-exec flag, so after execve it is
    // the program's only hold on the pipe.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);  // the whole chain in one group, so that a hanging one can be stopped
        // Groups go first, since after setuid the process may no longer change them. Status 126
        // reports a failed switch, 127 a failed execve.
        if (asUnprivileged && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent's write end had to be closed first, or read would never see end of file.
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        // Waiting at most a second at a time lets the loop look at the deadline even when nothing
        // is printed.
        if (::poll(&readable, 1, 1000) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) {
            result.ended = n == 0;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    // A negative id addresses the whole group. Killing before waitpid keeps that call from
    // blocking on a hanging process, and the child > 0 tests keep the -1 of a failed fork out of
    // both calls.
    if (!result.ended && child > 0) ::kill(-child, SIGKILL);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.firstExitStatus = WEXITSTATUS(status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    std::sort(result.lines.begin(), result.lines.end());
    return result;
}

}  // namespace startuptest
