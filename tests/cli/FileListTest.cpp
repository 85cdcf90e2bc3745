// The files a run goes over: folders expanded, shards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "cli/FileList.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Keeps the order and drops the shard key and the listing error, so tests can compare plain lists
// of paths.
std::vector<std::string> Paths(const std::vector<cli::ListedFile>& files) {
    std::vector<std::string> paths;
    for (const cli::ListedFile& f : files) paths.push_back(f.path);
    return paths;
}

// Makes entries without touching the disk: the path serves as shard key too, and no listing error
// is set.
std::vector<cli::ListedFile> Named(const std::vector<std::string>& paths) {
    std::vector<cli::ListedFile> files;
    for (const std::string& p : paths) files.push_back({p, p, ""});
    return files;
}

TEST(FileList, FoldersGiveTheirC3dFilesInNameOrder) {
    testsupport::TempDir dir;
    const fs::path top = dir.Path() / "session";
    // The folder f.c3d has the extension of a trial but must be walked like any other folder.
    for (const char* folder : {"session/sub/deeper", "session/aa", "session/f.c3d", "other"})
        fs::create_directories(dir.Path() / folder);
    // The extension counts in any mix of capitals, and only at the end of the name: z.c3d.bak and
    // notes.txt must be left out. other/y.c3d lies outside the session folder and can be reached
    // only through a link.
    for (const char* file :
         {"session/b.C3D", "session/a.c3d", "session/aa/x.c3d", "session/sub/deeper/c.c3D", "session/sub/notes.txt",
          "session/z.c3d.bak", "session/f.c3d/inner.c3d", "other/y.c3d", "outside.c3d"})
        dir.Write(file, "x");
    // Three links, three results when the session folder is walked: one to a folder is not
    // entered, one to a file is listed under the link's own name, and one that leads nowhere is
    // left out.
    fs::create_directory_symlink(dir.Path() / "other", top / "linked");
    fs::create_symlink(dir.Path() / "outside.c3d", top / "link.c3d");
    fs::create_symlink(dir.Path() / "nowhere.c3d", top / "broken.c3d");

    const std::string missing = (dir.Path() / "missing.c3d").string();
    // Paths named directly are passed on as typed. missing.c3d does not exist and named.txt has
    // another extension, yet both stay in the list at their place among the arguments, so that the
    // command can report them later.
    const std::vector<std::string> files = Paths(cli::ExpandInputs({missing, top.string(), "named.txt"}));
    const auto in = [&](const char* name) { return (top / name).string(); };
    // A folder's files sort component by component: "aa/x.c3d" before "b.C3D".
    EXPECT_EQ(files, (std::vector<std::string>{missing, in("a.c3d"), in("aa/x.c3d"), in("b.C3D"), in("f.c3d/inner.c3d"),
                                               in("link.c3d"), in("sub/deeper/c.c3D"), "named.txt"}));
    // A link named on the command line is followed.
    EXPECT_EQ(Paths(cli::ExpandInputs({(top / "linked").string()})), (std::vector<std::string>{in("linked/y.c3d")}));
}

TEST(FileList, FoldersThatCannotBeListedAreEntriesWithTheReason) {
    testsupport::TempDir dir;
    for (const char* file : {"top/a.c3d", "top/locked/b.c3d", "top/z.c3d", "closed/c.c3d"}) {
        fs::create_directories((dir.Path() / file).parent_path());
        dir.Write(file, "x");
    }
    const fs::path top = dir.Path() / "top", locked = top / "locked", closed = dir.Path() / "closed";
    // The rights are taken away only after the files are written, as nothing could be written into
    // this folder afterwards.
    fs::permissions(locked, fs::perms::none);
    fs::permissions(closed, fs::perms::owner_exec);  // entered, never listed
    std::vector<cli::ListedFile> files;
    // Root may read folders whatever their rights are, so the listing runs with that power put
    // down. The result is false when that was not possible.
    const bool ran = testsupport::WithoutReadOverride([&] {
        files = cli::ExpandInputs({top.string(), closed.string()});
    });
    // The rights are given back before the first line that can leave the test, since a folder
    // without them could not be emptied afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    fs::permissions(closed, fs::perms::owner_all);
    if (!ran) GTEST_SKIP() << "root's power to read any folder cannot be put down here";
    // The reason is taken from the standard library, because its wording differs between
    // platforms.
    const std::string denied =
        "cannot be listed (" + std::make_error_code(std::errc::permission_denied).message() + ")";
    // Also keeps the loop below within the four expected entries.
    ASSERT_EQ(files.size(), 4u);
    // The locked folder is one entry at the place its files would have had, between a.c3d and
    // z.c3d, and the walk goes on after it. The files b.c3d and c.c3d inside the two folders do
    // not appear at all.
    const std::pair<fs::path, std::string> expected[] = {
        {top / "a.c3d", ""}, {locked, denied}, {top / "z.c3d", ""}, {closed, denied}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].path, expected[i].first.string()) << i;
        EXPECT_EQ(files[i].listingError, expected[i].second) << i;
    }
}

TEST(FileList, ShardsTakeEveryFileOnce) {
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) names.push_back("f" + std::to_string(i));
    const std::vector<cli::ListedFile> files = Named(names);
    // Goes up to 12 shards for 11 files, so the case of a shard without any file is covered as
    // well.
    for (std::size_t n = 1; n <= 12; ++n) {
        // A multiset, so that a file taken by two shards shows up as a difference; a set would
        // hide it.
        std::multiset<std::string> taken;
        for (std::size_t k = 0; k < n; ++k) {
            const auto shard = cli::ParseShard(std::to_string(k) + "/" + std::to_string(n));
            // Has to stop the test, as the parsed shard is dereferenced in the next line.
            ASSERT_TRUE(shard);
            for (const std::string& f : Paths(cli::TakeShard(files, *shard))) taken.insert(f);
        }
        EXPECT_EQ(taken, std::multiset<std::string>(names.begin(), names.end())) << n;
        // Tasks numbered from 1: task N takes what task 0 would.
        EXPECT_EQ(Paths(cli::TakeShard(files, *cli::ParseShard(std::to_string(n) + "/" + std::to_string(n)))),
                  Paths(cli::TakeShard(files, {0, n})));
    }
    // K may equal N, as in the check above, but not exceed it, so "2/1" is refused. So are a count
    // of zero, a sign, and characters left over behind the number.
    for (const char* bad : {"", "1", "2/1", "1/0", "a/2", "1/2x", "-1/2", "1//2"})
        EXPECT_FALSE(cli::ParseShard(bad)) << bad;
}

// The published FNV-1a test values: the shard of a file is the same on every system and in every release.
TEST(FileList, ShardHashIsFnv1a) {
    EXPECT_EQ(cli::ShardHash(""), 0xcbf29ce484222325ull);
    // FNV-1a mixes a byte in first and multiplies after; the older FNV-1 does it the other way
    // round and gives another value for this letter.
    EXPECT_EQ(cli::ShardHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(cli::ShardHash("foobar"), 0x85944171f73967e8ull);
}

// Tasks that list the folder before and after a trial is added still take every
// trial they both saw exactly once; the key is the path below the folder named.
TEST(FileList, ShardsHoldWhenTheFolderGrowsBetweenListings) {
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "trials");
    // All numbers have three digits, t100 to t119, so name order is number order.
    for (int i = 0; i < 20; ++i) dir.Write("trials/t" + std::to_string(100 + i) + ".c3d", "x");
    const std::string folder = (dir.Path() / "trials").string();
    const std::vector<cli::ListedFile> before = cli::ExpandInputs({folder});
    EXPECT_EQ(before[0].shardKey, "t100.c3d");
    dir.Write("trials/t000.c3d", "x");  // sorts first: every index after it moves
    const std::vector<cli::ListedFile> after = cli::ExpandInputs({folder});
    for (std::size_t n = 2; n <= 5; ++n) {
        std::multiset<std::string> taken;
        // Even shards use the old listing and odd ones the new. A split by position would fail:
        // with two shards t100 is at index 0 before and at index 1 after, so both would take it.
        for (std::size_t k = 0; k < n; ++k)
            for (const std::string& f : Paths(cli::TakeShard(k % 2 ? after : before, {k, n}))) taken.insert(f);
        // Only files in both listings are counted. t000 is known to the odd shards alone and may
        // go untaken if it belongs to an even one.
        for (const cli::ListedFile& f : before) EXPECT_EQ(taken.count(f.path), 1u) << f.path << " of " << n;
    }
}

}  // namespace
