#include "cli/FileList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace cli {

namespace {

namespace fs = std::filesystem;

bool HasC3dEnding(const fs::path& path) {
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return ending == ".c3d";
}

struct Found {
    fs::path path;
    std::string listingError;
};

std::string CannotBeListed(const std::error_code& error) { return "cannot be listed (" + error.message() + ")"; }

// The folder's C3D files and, below it, those of every folder that is not a
// link; a folder that cannot be listed adds itself with the reason.
void Walk(const fs::path& folder, std::vector<Found>& found) {
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        const fs::file_status own = it->symlink_status(kindError);
        if (fs::is_directory(own))
            Walk(it->path(), found);
        else if (HasC3dEnding(it->path()) && it->is_regular_file(kindError))
            found.push_back({it->path(), ""});
    }
    if (error) found.push_back({folder, CannotBeListed(error)});
}

void AddFolder(const fs::path& folder, std::vector<ListedFile>& files) {
    std::vector<Found> found;
    Walk(folder, found);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    for (Found& f : found) {
        const std::string below = f.path.lexically_relative(folder).generic_string();
        files.push_back({f.path.string(), below, std::move(f.listingError)});
    }
}

std::optional<std::size_t> ParseCount(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<ListedFile> ExpandInputs(const std::vector<std::string>& inputs) {
    std::vector<ListedFile> files;
    for (const std::string& input : inputs) {
        std::error_code error;
        if (fs::is_directory(input, error))
            AddFolder(input, files);
        else
            files.push_back({input, fs::path(input).generic_string(), ""});
    }
    return files;
}

uint64_t ShardHash(std::string_view key) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto k = ParseCount(text.substr(0, slash));
    const auto n = ParseCount(text.substr(slash + 1));
    if (!k || !n || *n == 0 || *k > *n) return std::nullopt;
    return Shard{*k, *n};
}

std::vector<ListedFile> TakeShard(const std::vector<ListedFile>& files, Shard shard) {
    std::vector<ListedFile> taken;
    for (const ListedFile& file : files)
        if (ShardHash(file.shardKey) % shard.N == shard.K % shard.N) taken.push_back(file);
    return taken;
}

}  // namespace cli
