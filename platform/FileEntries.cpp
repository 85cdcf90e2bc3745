/*
 * Classifies, removes, creates and lists paths through the error_code forms of std::filesystem, so
 * a failing system call becomes a return value. EntryAt is the shared classifier: RemoveFile asks
 * it before deleting, MakeFolder after creating.
 */
#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Utf8Path.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

Entry EntryAt(const std::string& path, bool followLinks) {
    if (path.empty()) return Entry::Missing;
    std::error_code error;
    const fs::path name = Utf8Path(path);
    const fs::file_status status = followLinks ? fs::status(name, error) : fs::symlink_status(name, error);
    if (error || !fs::exists(status)) return Entry::Missing;
    if (fs::is_symlink(status)) return Entry::Link;
    return fs::is_directory(status) ? Entry::Folder : Entry::File;
}

bool RemoveFile(const std::string& path) {
    // fs::remove would also delete an empty folder. A link to a folder is a Link here, so the link
    // itself goes.
    if (EntryAt(path, false) == Entry::Folder) return false;
    std::error_code error;
    return fs::remove(Utf8Path(path), error);
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directory(Utf8Path(path), error);
    // Judged by what is there now: an existing folder counts as success, a file of that name does
    // not.
    return EntryAt(path, true) == Entry::Folder;
}

std::vector<std::string> FilesUnder(const std::string& folder, const std::string& extension) {
    const std::string wanted = AsciiLower(extension);
    std::vector<fs::path> found;
    std::error_code error;
    // Without follow_directory_symlink a link to a folder is listed, not entered.
    fs::recursive_directory_iterator it(Utf8Path(folder), fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        // Kept apart from the walk's error, so one entry that cannot be examined is left out
        // without ending the loop.
        std::error_code kindError;
        if (AsciiLower(Utf8Text(it->path().extension())) == wanted && it->is_regular_file(kindError))
            found.push_back(it->path());
    }
    // Paths compare by component: a/b comes before a-b, though plain text would order them the
    // other way.
    std::sort(found.begin(), found.end());
    std::vector<std::string> files;
    for (const fs::path& path : found) files.push_back(Utf8Text(path));
    return files;
}

}  // namespace platform
