/*
 * Finds the desktop by trying two candidates in turn: the entry recorded in user-dirs.dirs, then
 * Desktop under the home folder. A candidate counts only when it exists on disk as a folder, so a
 * stale entry falls through to the next one. An empty string stands for "not found" at each stage,
 * and both public functions end in the same lookup.
 */
#include "platform/DesktopFolder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string HomeFolder() {
    // An empty HOME counts as unset, and the password database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "";
}

bool IsFolder(const std::string& path) {
    // stat follows links, so a link to a folder passes.
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithSeparator(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The value of KEY="..." in user-dirs.dirs: "$HOME/..." or an absolute path;
// "" when the file or the key is missing or the value is neither.
std::string UserDirsEntry(const std::string& home, std::string_view key) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config = (configHome && *configHome) ? configHome : home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    std::string value;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string_view rest = std::string_view(line).substr(start + key.size());
        // The key must be followed directly by =" to count, which also turns away a longer key
        // that merely starts with this one.
        if (rest.size() < 3 || rest[0] != '=' || rest[1] != '"') continue;
        rest.remove_prefix(2);
        const std::size_t close = rest.find('"');
        if (close == std::string_view::npos) continue;
        rest = rest.substr(0, close);
        constexpr std::string_view kHomeVariable = "$HOME";
        // With home /h, "$HOME/Desk" gives /h/Desk; "$HOMEX/Desk" is skipped because the name does
        // not end at a slash.
        if (rest.substr(0, kHomeVariable.size()) == kHomeVariable &&
            (rest.size() == kHomeVariable.size() || rest[kHomeVariable.size()] == '/'))
            value = home + std::string(rest.substr(kHomeVariable.size()));
        else if (!rest.empty() && rest[0] == '/')
            value = std::string(rest);
        else
            continue;
        // The last assignment wins, as when the file is sourced by a shell.
    }
    return value;
}

}  // namespace

std::string GetSpecialFolderPath(int csidl) {
    if (csidl != kCsidlDesktop) return "";
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    if (const std::string recorded = UserDirsEntry(home, "XDG_DESKTOP_DIR"); IsFolder(recorded))
        return WithSeparator(recorded);
    if (const std::string fallback = home + "/Desktop"; IsFolder(fallback)) return WithSeparator(fallback);
    return "";
}

std::string GetDesktopFolder() { return GetSpecialFolderPath(kCsidlDesktop); }

}  // namespace platform
