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
    if (EntryAt(path, false) == Entry::Folder) return false;
    std::error_code error;
    return fs::remove(Utf8Path(path), error);
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directory(Utf8Path(path), error);
    return EntryAt(path, true) == Entry::Folder;
}

std::vector<FoundEntry> FilesUnder(const std::string& folder, const std::string& extension) {
    const std::string wanted = AsciiLower(extension);
    struct Found {
        fs::path path;
        std::string listingError;
    };
    std::vector<Found> found;
    // Links to folders are listed, not entered.
    const auto walk = [&](const fs::path& at, const auto& self) -> void {
        std::error_code error;
        fs::directory_iterator it(at, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::error_code kindError;
            if (fs::is_directory(it->symlink_status(kindError)))
                self(it->path(), self);
            else if (AsciiLower(Utf8Text(it->path().extension())) == wanted && it->is_regular_file(kindError))
                found.push_back({it->path(), ""});
        }
        // A folder that is not there (any more) has nothing to list.
        if (error && error != std::errc::no_such_file_or_directory)
            found.push_back({at, "cannot be listed (" + error.message() + ")"});
    };
    const fs::path top = Utf8Path(folder);
    walk(top, walk);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    std::vector<FoundEntry> entries;
    for (Found& f : found)
        entries.push_back(
            {Utf8Text(f.path), Utf8Text(f.path.lexically_relative(top).generic_u8string()), std::move(f.listingError)});
    return entries;
}

}  // namespace platform
