/*
 * Gives tests a folder of their own, whole-file reads and writes, and the list of public sample
 * files. A TempDir owns its folder from construction to destruction, and what Write puts there
 * goes with it. SharedDataFolder picks the place, SharedDataFiles lists it and NoSharedDataReason
 * turns an empty list into the text of a skip.
 */
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Utf8Path.h"
#include "tests/support/SharedData.h"

namespace testsupport {

// A folder name nobody else holds: creating it fails when it exists.
TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("kelvane-test-" + std::to_string(random()));
        std::error_code error;
        // False means the name is taken or the folder could not be made; either way the next
        // random name is tried, up to 100 times.
        if (std::filesystem::create_directory(path_, error)) return;
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / platform::Utf8Path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also sees a write that fails only then.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + platform::Utf8Text(file));
    return platform::Utf8Text(file);
}

// A file that cannot be opened reads as empty text, so a test sees a failed comparison and no
// exception.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(platform::Utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last line gets its ending too: {"a", "b"} gives "a\r\nb\r\n", and no lines give empty text.
std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> LeftoverTemporaries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (platform::IsTemporaryName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// The environment's folder wins over the one found when the build was set up,
// so that one build runs its tests with and without the public files.
std::string SharedDataFolder() {
    const char* given = std::getenv("KELVANE_SHARED_DATA");
    // A variable set to nothing counts as not set.
    return given != nullptr && *given != '\0' ? given : KELVANE_SHARED_DATA_DIR;
}

std::vector<std::string> SharedDataFiles() {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(SharedDataFolder(), error)) return files;
    // Only the folder itself is searched, and the extension must be lower case.
    for (const auto& entry : std::filesystem::directory_iterator(SharedDataFolder()))
        if (entry.path().extension() == ".c3d") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string NoSharedDataReason() {
    if (!SharedDataFiles().empty()) return "";
    const std::string where = SharedDataFolder().empty() ? "no folder was found" : SharedDataFolder() + " holds none";
    return "needs the public C3D files (" + where +
           "): put them in shared/data beside the project's folder, or give their folder in KELVANE_SHARED_DATA or "
           "-DKELVANE_SHARED_DATA=<folder> when configuring";
}

}  // namespace testsupport
