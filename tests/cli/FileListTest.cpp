// The files a run goes over: folders expanded, shards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "cli/FileList.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(FileList, FoldersGiveTheirC3dFilesInNameOrder) {
    testsupport::TempDir dir;
    const fs::path top = dir.Path() / "session";
    for (const char* folder : {"session/sub/deeper", "session/aa", "session/f.c3d", "other"})
        fs::create_directories(dir.Path() / folder);
    for (const char* file :
         {"session/b.C3D", "session/a.c3d", "session/aa/x.c3d", "session/sub/deeper/c.c3D", "session/sub/notes.txt",
          "session/z.c3d.bak", "session/f.c3d/inner.c3d", "other/y.c3d", "outside.c3d"})
        dir.Write(file, "x");
    fs::create_directory_symlink(dir.Path() / "other", top / "linked");
    fs::create_symlink(dir.Path() / "outside.c3d", top / "link.c3d");
    fs::create_symlink(dir.Path() / "nowhere.c3d", top / "broken.c3d");

    const std::string missing = (dir.Path() / "missing.c3d").string();
    const std::vector<std::string> files = cli::ExpandInputs({missing, top.string(), "named.txt"});
    const auto in = [&](const char* name) { return (top / name).string(); };
    // A folder's files sort component by component: "aa/x.c3d" before "b.C3D".
    EXPECT_EQ(files, (std::vector<std::string>{missing, in("a.c3d"), in("aa/x.c3d"), in("b.C3D"), in("f.c3d/inner.c3d"),
                                               in("link.c3d"), in("sub/deeper/c.c3D"), "named.txt"}));
    // A link named on the command line is followed.
    EXPECT_EQ(cli::ExpandInputs({(top / "linked").string()}), (std::vector<std::string>{in("linked/y.c3d")}));
}

TEST(FileList, ShardsTakeEveryFileOnce) {
    std::vector<std::string> files;
    for (int i = 0; i < 11; ++i) files.push_back("f" + std::to_string(i));
    for (std::size_t n = 1; n <= 12; ++n) {
        std::multiset<std::string> taken;
        for (std::size_t k = 0; k < n; ++k) {
            const auto shard = cli::ParseShard(std::to_string(k) + "/" + std::to_string(n));
            ASSERT_TRUE(shard);
            for (const std::string& f : cli::TakeShard(files, *shard)) taken.insert(f);
        }
        EXPECT_EQ(taken, std::multiset<std::string>(files.begin(), files.end())) << n;
        // Tasks numbered from 1: task N takes what task 0 would.
        EXPECT_EQ(cli::TakeShard(files, *cli::ParseShard(std::to_string(n) + "/" + std::to_string(n))),
                  cli::TakeShard(files, {0, n}));
    }
    EXPECT_EQ(cli::TakeShard(files, *cli::ParseShard("1/4")), (std::vector<std::string>{"f1", "f5", "f9"}));
    for (const char* bad : {"", "1", "2/1", "1/0", "a/2", "1/2x", "-1/2", "1//2"})
        EXPECT_FALSE(cli::ParseShard(bad)) << bad;
}

}  // namespace
