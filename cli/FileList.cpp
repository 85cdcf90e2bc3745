#include "cli/FileList.h"

#include <charconv>

#include "platform/Files.h"

namespace cli {

namespace {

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
        if (platform::EntryAt(input, true) == platform::Entry::Folder) {
            const std::vector<std::string> found = platform::FilesUnder(input, ".c3d");
            files.insert(files.end(), found.begin(), found.end());
            if (gcdFiles) {
                const std::vector<std::string> gcd = platform::FilesUnder(input, ".gcd");
                files.insert(files.end(), gcd.begin(), gcd.end());
            }
        } else {
            files.push_back(input);
        }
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
