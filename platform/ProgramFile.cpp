/*
 * Finds the running program's own file and starts a program with an environment merged from this
 * process's and the caller's entries. StartProgram builds its strings first and then the
 * null-ended pointer arrays that posix_spawn reads.
 */
#include "platform/ProgramFile.h"

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {

std::string ProgramFilePath() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path off without an error, so a result that fills the buffer counts as
    // a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& extraEnvironment) {
    const auto isReplaced = [&](std::string_view entry) {
        return std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& extra) {
            // The '=' is part of the comparison: an extra "LANG=C" replaces "LANG=de" but leaves
            // "LANGUAGE=de". An extra entry must hold an '=', since an empty name part matches
            // everything.
            const auto nameEnd = extra.find('=') + 1;
            return entry.substr(0, nameEnd) == std::string_view(extra).substr(0, nameEnd);
        });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        if (!isReplaced(*entry)) entries.emplace_back(*entry);
    entries.insert(entries.end(), extraEnvironment.begin(), extraEnvironment.end());

    std::vector<char*> envp;
    // These pointers lead into the strings of entries, which must not change before the spawn.
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0;
}

void SleepMilliseconds(long long milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
