// The folder walk over a tree the input builds: folders, files with and
// without the C3D ending in any letter case, links to folders and files,
// folders that cannot be listed. The list must hold every C3D file reached
// without a link to a folder exactly once, in name order, and every shard
// split must take each entry once.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/FileList.h"
#include "tests/fuzz/FuzzOneInput.h"
#include "tests/fuzz/InputFile.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNames[] = {"a", "B", "a.c3d", "b.C3D", "c.C3d", "d.c3d.bak", "e f.c3d", "\xc3\xa9.c3d"};

// The C3D files under root that the walk must find: not below a link to a
// folder, not below a folder it cannot list.
void Expected(const fs::path& folder, std::vector<std::string>& files, std::set<std::string>& unlisted) {
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        unlisted.insert(folder.string());
        return;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status own = entry.symlink_status();
        std::string ending = entry.path().extension().string();
        for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (fs::is_directory(own))
            Expected(entry.path(), files, unlisted);
        else if (ending == ".c3d" && fs::is_regular_file(entry.status()))
            files.push_back(entry.path().string());
    }
}

}  // namespace

void FuzzFolderWalk(const uint8_t* data, std::size_t size) {
    const fs::path root = InputFile::Folder() / "walk";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directory(root);
    std::vector<fs::path> folders = {root};
    std::vector<fs::path> locked;
    fs::path at = root;
    for (std::size_t i = 0; i + 1 < size && i < 128; i += 2) {
        const fs::path name = at / kNames[data[i + 1] % std::size(kNames)];
        if (fs::exists(fs::symlink_status(name))) continue;
        switch (data[i] % 6) {
            case 0:
                if (std::distance(root.begin(), root.end()) + 8 > std::distance(name.begin(), name.end())) {
                    fs::create_directory(name);
                    folders.push_back(name);
                    at = name;
                }
                break;
            case 1: InputFile::WriteBytes(name, "x"); break;
            case 2: fs::create_directory_symlink(folders[data[i + 1] % folders.size()], name, ignored); break;
            case 3: fs::create_symlink(root / "nowhere.c3d", name, ignored); break;
            case 4: at = at == root ? root : at.parent_path(); break;
            case 5:
                if (at != root && ::chmod(at.c_str(), 0) == 0) locked.push_back(at), at = at.parent_path();
                break;
        }
    }
    std::vector<std::string> expected;
    std::set<std::string> unlisted;
    Expected(root, expected, unlisted);
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return fs::path(a) < fs::path(b); });

    const std::vector<cli::ListedFile> listed = cli::ExpandInputs({root.string()});
    std::vector<std::string> files;
    std::set<std::string> failed;
    for (const cli::ListedFile& f : listed) {
        Require(f.shardKey == fs::path(f.path).lexically_relative(root).generic_string(),
                "a key is the path below the folder");
        if (f.listingError.empty())
            files.push_back(f.path);
        else
            failed.insert(f.path);
    }
    Require(files == expected, "the walk lists every C3D file it can reach once, in name order");
    Require(failed == unlisted, "every folder that cannot be listed is named");
    for (std::size_t n = 1; n <= 5; ++n) {
        std::map<std::string, int> taken;
        for (std::size_t k = 0; k < n; ++k)
            for (const cli::ListedFile& f : cli::TakeShard(listed, {k, n})) ++taken[f.path];
        Require(taken.size() == listed.size(), "the shards take every entry");
        for (const auto& [path, times] : taken) Require(times == 1, "the shards take each entry once");
    }
    for (const fs::path& folder : locked) fs::permissions(folder, fs::perms::owner_all, ignored);
}

}  // namespace fuzz
