// Files and folders by UTF-8 name, on both systems: names outside ASCII (a
// user folder "Müller", a synced "Université" desktop) reach the same file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/FileTimes.h"
#include "platform/Files.h"
#include "platform/Utf8Path.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A folder under the test's own, with a name that no 8-bit code page holds whole.
std::string AccentedFolder(const testsupport::TempDir& dir) {
    const std::string folder = platform::Utf8Text(dir.Path()) + "/M\xC3\xBCller \xCE\xA9 Universit\xC3\xA9";
    fs::create_directories(platform::Utf8Path(folder + "/Desktop"));
    return folder;
}

TEST(Files, WriteTellAndRemoveFilesUnderAccentedNames) {
    testsupport::TempDir dir;
    const std::string folder = AccentedFolder(dir);
    const std::string file = folder + "/Desktop/Kelvane_Output.txt";
    std::FILE* stream = platform::CreateFileForWriting(file);
    ASSERT_NE(stream, nullptr);
    const std::string bytes = "Line\r\n";
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), stream), bytes.size());
    ASSERT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(platform::Utf8Text(platform::Utf8Path(file))), bytes);

    const std::pair<std::string, platform::Entry> cases[] = {
        {file, platform::Entry::File},
        {folder + "/Desktop", platform::Entry::Folder},
        {folder + "/Desktop/missing.txt", platform::Entry::Missing},
        {file + "/below", platform::Entry::Missing},
        {"", platform::Entry::Missing},
    };
    for (const auto& [path, entry] : cases) {
        EXPECT_EQ(platform::EntryAt(path, false), entry) << path;
        EXPECT_EQ(platform::EntryAt(path, true), entry) << path;
    }

    EXPECT_TRUE(platform::MakeFolder(folder + "/Dependencies"));
    EXPECT_TRUE(platform::MakeFolder(folder + "/Dependencies"));  // already there
    EXPECT_FALSE(platform::MakeFolder(folder + "/missing/Dependencies"));
    EXPECT_FALSE(platform::RemoveFile(folder + "/Dependencies"));  // a folder stays
    EXPECT_EQ(platform::EntryAt(folder + "/Dependencies", false), platform::Entry::Folder);
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_EQ(platform::EntryAt(file, false), platform::Entry::Missing);
    EXPECT_FALSE(platform::RemoveFile(file));
    EXPECT_EQ(platform::CreateFileForWriting(folder + "/missing/out.txt"), nullptr);
}

TEST(Files, FilesUnderAnAccentedFolderComeBackInUtf8) {
    testsupport::TempDir dir;
    const std::string folder = AccentedFolder(dir);
    const std::string seance = "s\303\251ance.C3D";  // octal: a hex escape would swallow the "a"
    for (const std::string& name :
         std::vector<std::string>{"/Desktop/" + seance, "/a.c3d", "/notes.txt", "/b.c3d.bak", "/Desktop/.c3d"}) {
        std::FILE* stream = platform::CreateFileForWriting(folder + name);
        ASSERT_NE(stream, nullptr) << name;
        std::fclose(stream);
    }
    // Entries below the folder come back joined by the system's separator, in name order.
    const fs::path top = platform::Utf8Path(folder);
    EXPECT_EQ(platform::FilesUnder(folder, ".c3d"),
              (std::vector<std::string>{platform::Utf8Text(top / "Desktop" / platform::Utf8Path(seance)),
                                        platform::Utf8Text(top / "a.c3d")}));
    EXPECT_TRUE(platform::FilesUnder(folder + "/missing", ".c3d").empty());
}

TEST(Files, LastWriteDateIsTheLocalDay) {
    testsupport::TempDir dir;
    const std::string file = AccentedFolder(dir) + "/trial.c3d";
    std::FILE* stream = platform::CreateFileForWriting(file);
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    // Local noons, a summer and a winter one: a daylight-saving hour moves neither off its day.
    const std::pair<sys_days, const char*> days[] = {{sys_days{2019y / 7 / 14}, "2019-07-14"},
                                                     {sys_days{2021y / 1 / 3}, "2021-01-03"}};
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    for (const auto& [day, text] : days) {
        const int64_t seconds = day.time_since_epoch() / 1s + kSecondsFrom1601To1970 + 12 * 3600;
        const uint64_t written = platform::LocalToFileTime(static_cast<uint64_t>(seconds) * 10'000'000);
        ASSERT_TRUE(platform::WriteFileTimes(file, 0, written, written));
        EXPECT_EQ(platform::LastWriteLocalDate(file), text);
    }
    EXPECT_EQ(platform::LastWriteLocalDate(file + ".missing"), "");
}

}  // namespace
