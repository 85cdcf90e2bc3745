#include "cli/FileList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace cli {

namespace {

namespace fs = std::filesystem;

bool HasEnding(const fs::path& path, bool gcdFiles) {
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return ending == ".c3d" || (gcdFiles && ending == ".gcd");
}

void AddFolder(const fs::path& folder, bool gcdFiles, std::vector<std::string>& files) {
    std::vector<fs::path> found;
    std::error_code error;
    // Without follow_directory_symlink a link to a folder is listed, not entered.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (HasEnding(it->path(), gcdFiles) && it->is_regular_file(kindError)) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    for (const fs::path& path : found) files.push_back(path.string());
}

std::optional<std::size_t> ParseCount(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, bool gcdFiles) {
    std::vector<std::string> files;
    for (const std::string& input : inputs) {
        std::error_code error;
        if (fs::is_directory(input, error))
            AddFolder(input, gcdFiles, files);
        else
            files.push_back(input);
    }
    return files;
}

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto k = ParseCount(text.substr(0, slash));
    const auto n = ParseCount(text.substr(slash + 1));
    if (!k || !n || *n == 0 || *k > *n) return std::nullopt;
    return Shard{*k, *n};
}

std::vector<std::string> TakeShard(const std::vector<std::string>& files, Shard shard) {
    std::vector<std::string> taken;
    for (std::size_t i = shard.K % shard.N; i < files.size(); i += shard.N) taken.push_back(files[i]);
    return taken;
}

}  // namespace cli
