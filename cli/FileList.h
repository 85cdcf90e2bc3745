#pragma once
// The files a command runs over: files as named, and every C3D file under a
// named folder, in one order that does not depend on the run.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A file is kept as named (a missing one fails later at its open). A folder
// gives every file under it, at any depth, whose name ends in ".c3d" in any
// letter case, in name order (component by component); symbolic links to
// folders inside it are not followed, links to files are kept. The inputs
// keep their own order. With gcdFiles, a folder's ".gcd" files follow its
// C3D files, in name order too.
std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, bool gcdFiles = false);

// Task K of N takes every file whose 0-based index in the list is K mod N, so
// that tasks numbered 0..N-1 or 1..N each take their share exactly once.
struct Shard {
    std::size_t K = 0;
    std::size_t N = 1;
};
// "K/N" with N at least 1 and K from 0 to N.
std::optional<Shard> ParseShard(std::string_view text);
std::vector<std::string> TakeShard(const std::vector<std::string>& files, Shard shard);

}  // namespace cli
