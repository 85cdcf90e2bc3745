#pragma once
// The files a command runs over: files as named, and every C3D file under a
// named folder, in one order that does not depend on the run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One entry of a run: a file to open, or a folder that could not be listed.
struct ListedFile {
    std::string path;
    // The path below the folder named, with '/' between names (the path as
    // named for a file named itself): what the shard of the file depends on.
    std::string shardKey;
    // Why the folder at path could not be listed (its files are not in the
    // list), or "" for a file.
    std::string listingError;
    bool inFolder = false;  // found under a folder named, not named itself
};

// A file is kept as named (a missing one fails later at its open). A folder
// gives every file under it, at any depth, whose name ends in ".c3d" in any
// letter case, in name order (component by component); symbolic links to
// folders inside it are not followed, links to files are kept. A folder that
// cannot be listed, or whose listing breaks off, is an entry of its own in
// that order. The inputs keep their own order. With gcdFiles, a folder's
// ".gcd" files follow its C3D files, in name order too.
std::vector<ListedFile> ExpandInputs(const std::vector<std::string>& inputs, bool gcdFiles = false);

// Task K of N takes every file whose shard number, ShardHash(shardKey) mod N,
// is K mod N, so that tasks numbered 0..N-1 or 1..N each take their share
// exactly once, whenever each of them lists the folder.
struct Shard {
    std::size_t K = 0;
    std::size_t N = 1;
};
// 64-bit FNV-1a of the key's bytes: the same on every system and in every release.
uint64_t ShardHash(std::string_view key);
// "K/N" with N at least 1 and K from 0 to N.
std::optional<Shard> ParseShard(std::string_view text);
std::vector<ListedFile> TakeShard(const std::vector<ListedFile>& files, Shard shard);

}  // namespace cli
