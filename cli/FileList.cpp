/*
 * Turns the inputs into one list of files and picks a task's share of it. ExpandInputs gives each
 * entry a shard key, and TakeShard hashes that key, so a file's task does not depend on which
 * other files are listed.
 */
#include "cli/FileList.h"

#include <charconv>

#include "platform/Files.h"
#include "platform/Utf8Path.h"

namespace cli {

namespace {

std::optional<std::size_t> ParseCount(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, signs and numbers too large for size_t give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<ListedFile> ExpandInputs(const std::vector<std::string>& inputs, bool gcdFiles) {
    std::vector<ListedFile> files;
    const auto add = [&files](std::vector<platform::FoundEntry> found) {
        for (platform::FoundEntry& f : found)
            files.push_back({std::move(f.path), std::move(f.below), std::move(f.listingError), true});
    };
    for (const std::string& input : inputs) {
        if (platform::EntryAt(input, true) == platform::Entry::Folder) {
            add(platform::FilesUnder(input, ".c3d"));
            if (gcdFiles) add(platform::FilesUnder(input, ".gcd"));
        } else {
            files.push_back({input, platform::Utf8Text(platform::Utf8Path(input).generic_u8string()), ""});
        }
    }
    return files;
}

uint64_t ShardHash(std::string_view key) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        // The product wraps modulo 2^64, as the hash requires.
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto k = ParseCount(text.substr(0, slash));
    const auto n = ParseCount(text.substr(slash + 1));
    // K may equal N for tasks counted from 1: 4/4 is taken here, and TakeShard's 4 % 4 makes it
    // share 0.
    if (!k || !n || *n == 0 || *k > *n) return std::nullopt;
    return Shard{*k, *n};
}

std::vector<ListedFile> TakeShard(const std::vector<ListedFile>& files, Shard shard) {
    std::vector<ListedFile> taken;
    // With the default shard 0/1 every remainder is 0, so the whole list passes.
    for (const ListedFile& file : files)
        if (ShardHash(file.shardKey) % shard.N == shard.K % shard.N) taken.push_back(file);
    return taken;
}

}  // namespace cli
