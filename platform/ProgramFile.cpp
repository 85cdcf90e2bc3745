#include "platform/ProgramFile.h"

#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

std::string ProgramFilePath() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string current(*entry);
        const auto replaced = [&](const std::string& extra) {
            const auto equals = extra.find('=');
            return current.compare(0, equals + 1, extra, 0, equals + 1) == 0;
        };
        bool keep = true;
        for (const auto& extra : extraEnvironment) keep = keep && !replaced(extra);
        if (keep) entries.push_back(current);
    }
    entries.insert(entries.end(), extraEnvironment.begin(), extraEnvironment.end());

    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    return ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
}

void SleepMilliseconds(long long milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
