/*
 * Lays out a temporary folder from a map of paths to contents and reads it back into the same
 * form, so a test can compare whole folders. Tokens stand in for large contents: Lay turns
 * kProgram into a copy of the program file, and Read turns matching bytes back into kProgram or
 * kResource. DependencyFiles and Join build the maps for both sides of such a comparison.
 */
#include "tests/startup/StartupFolder.h"

#include <sys/stat.h>

#include <filesystem>

#include "startup/EmbeddedResources.h"
#include "startup/modResourceFile.h"

namespace startuptest {
namespace fs = std::filesystem;

Files DependencyFiles(const std::string& content) {
    Files files;
    for (const auto name : startup::DependencyFileNames()) files["Dependencies/" + std::string(name)] = content;
    return files;
}

// For a path in both maps the content from a wins, because insert leaves existing keys alone.
Files Join(Files a, const Files& b) {
    a.insert(b.begin(), b.end());
    return a;
}

StartupFolder::StartupFolder(std::string programFile) : programFile_(std::move(programFile)) {
    // Readable by every user, for the runs as an unprivileged user.
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
}

// Only kProgram is translated; kResource would be written as its literal text, so it belongs in
// expected maps.
void StartupFolder::Lay(const Files& files) const {
    for (const auto& [relative, content] : files) {
        const fs::path path = dir_.Path() / relative;
        fs::create_directories(path.parent_path());
        if (content == kProgram) {
            fs::copy_file(programFile_, path, fs::copy_options::overwrite_existing);
            // Set explicitly so that an unprivileged user can run the copy whatever rights the
            // program file has.
            fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        } else {
            dir_.Write(relative, content);
        }
    }
}

namespace {

// Picks the resource type from the folder and the name from the last part of the path; a path with
// no resource gives an empty text.
std::string ResourceOf(const std::string& relative) {
    const bool dependency = relative.starts_with("Dependencies/");
    const auto bytes =
        startup::LoadResourceBytes(dependency ? "DEPENDENCIES" : "MANIFEST", fs::path(relative).filename().string());
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

// Folders are skipped, so an empty one does not show in the result. Keys are relative with '/', as
// in the maps given to Lay.
Files StartupFolder::Read() const {
    const std::string program = testsupport::ReadFileBytes(programFile_);
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), dir_.Path()).string();
        const std::string content = testsupport::ReadFileBytes(entry.path());
        // The resource is looked up under the file's own path, so the bytes of one resource under
        // another's name are returned as they are and fail the comparison.
        files[relative] = content == program ? kProgram : content == ResourceOf(relative) ? kResource : content;
    }
    return files;
}

std::string StartupFolder::Path(const std::string& relative) const { return (dir_.Path() / relative).string(); }

int64_t StartupFolder::LastWriteNs(const std::string& relative) const {
    struct stat info {};
    // A missing file gives -1 instead of an error, which lets callers compare the times of files
    // that may not exist.
    if (::stat(Path(relative).c_str(), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace startuptest
