/*
 * Tests how the start-up derives its file names from the program's path, and the small file
 * helpers it uses. The names are worked out from text alone, so that table uses paths that need
 * not exist, with the extension passed in to cover both kinds of program name on one platform. The
 * helper tests work on real files in a temporary folder and expect plain answers, or silence,
 * where a path is missing or of the wrong kind.
 */
#include <gtest/gtest.h>

#include "startup/modAllPurpose.h"
#include "tests/support/TestFiles.h"

namespace {

// The input is programFile and extension; the other fields are the expected names. For
// "/lab/kelvane_fix" with ".exe" the program name gains the extension, and the program to repair
// is "/lab/kelvane.exe". An extension already present keeps its spelling in programName, while the
// repair copy gets the one passed in: "KELVANE.EXE" leads to "KELVANE_Fix.exe".
struct PathsCase {
    const char* programFile;
    const char* extension;
    const char* programName;
    const char* marker;
    const char* manifestName;
    const char* repairCopy;
    const char* programToRepair;  // "" for the program itself
};

// The repair copy is recognised in any letter case; a name that already ends
// in the program extension gets no second one.
const PathsCase kPathsCases[] = {
    {"/opt/gait/kelvane", "", "kelvane", "/opt/gait/kelvane.manifest1", "kelvane.manifest", "/opt/gait/kelvane_Fix",
     ""},
    {"/opt/gait/kelvane_Fix", "", "kelvane_Fix", "/opt/gait/kelvane_Fix.manifest1", "kelvane_Fix.manifest",
     "/opt/gait/kelvane_Fix_Fix", "/opt/gait/kelvane"},
    {"/opt/gait/KELVANE_FIX", "", "KELVANE_FIX", "/opt/gait/KELVANE_FIX.manifest1", "KELVANE_FIX.manifest",
     "/opt/gait/KELVANE_FIX_Fix", "/opt/gait/KELVANE"},
    {"/opt/gait/kelvane_fIx", "", "kelvane_fIx", "/opt/gait/kelvane_fIx.manifest1", "kelvane_fIx.manifest",
     "/opt/gait/kelvane_fIx_Fix", "/opt/gait/kelvane"},
    {"/opt/gait/kelvanefix", "", "kelvanefix", "/opt/gait/kelvanefix.manifest1", "kelvanefix.manifest",
     "/opt/gait/kelvanefix_Fix", ""},
    {"/k", "", "k", "/k.manifest1", "k.manifest", "/k_Fix", ""},
    {"/lab/KELVANE", ".exe", "KELVANE.exe", "/lab/KELVANE.exe.manifest1", "KELVANE.exe.manifest",
     "/lab/KELVANE_Fix.exe", ""},
    {"/lab/KELVANE.EXE", ".exe", "KELVANE.EXE", "/lab/KELVANE.EXE.manifest1", "KELVANE.EXE.manifest",
     "/lab/KELVANE_Fix.exe", ""},
    {"/lab/Kelvane_FIX.Exe", ".exe", "Kelvane_FIX.Exe", "/lab/Kelvane_FIX.Exe.manifest1", "Kelvane_FIX.Exe.manifest",
     "/lab/Kelvane_FIX_Fix.exe", "/lab/Kelvane.exe"},
    {"/lab/kelvane_fix", ".exe", "kelvane_fix.exe", "/lab/kelvane_fix.exe.manifest1", "kelvane_fix.exe.manifest",
     "/lab/kelvane_fix_Fix.exe", "/lab/kelvane.exe"},
};

TEST(StartupPaths, NamesBesideTheProgram) {
    for (const auto& c : kPathsCases) {
        SCOPED_TRACE(std::string(c.programFile) + " with extension '" + c.extension + "'");
        const auto paths = startup::MakeStartupPaths(c.programFile, c.extension);
        // Keeps the final slash, so "/k" gives the folder "/" and names can be appended directly.
        const std::string folder = std::string(c.programFile).substr(0, std::string(c.programFile).rfind('/') + 1);
        EXPECT_EQ(paths.folder, folder);
        EXPECT_EQ(paths.programName, c.programName);
        EXPECT_EQ(paths.marker, c.marker);
        EXPECT_EQ(paths.manifestName, c.manifestName);
        EXPECT_EQ(paths.dependencies, folder + "Dependencies/");
        EXPECT_EQ(paths.repairCopy, c.repairCopy);
        // The flag and the path go together: only a name ending in "_Fix", in any letter case, has
        // a program to repair. "kelvanefix" lacks the underscore and counts as an ordinary
        // program.
        EXPECT_EQ(paths.isRepairCopy, *c.programToRepair != '\0');
        EXPECT_EQ(paths.programToRepair, c.programToRepair);
    }
}

TEST(StartupPaths, FileAndFolderChecksNeverFail) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("trial.c3d", "x");
    const std::string folder = dir.Path().string();
    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    // A path below a regular file and an empty path are errors to the system rather than plain
    // absences; both checks must still answer false.
    const Case cases[] = {
        {file, true, false},
        {folder, false, true},
        {folder + "/", false, true},
        {folder + "/missing", false, false},
        {file + "/below", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(startup::FileExists(c.path), c.file);
        EXPECT_EQ(startup::FolderExists(c.path), c.folder);
    }
}

TEST(StartupPaths, DeleteFileQuietlyDeletesFilesOnly) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("kelvane_Fix", "x");
    const std::string folder = (dir.Path() / "Dependencies").string();
    // The folder is left empty on purpose: std::filesystem::remove would delete an empty folder,
    // so this shows that the helper spares folders as such and not just full ones.
    std::filesystem::create_directory(folder);
    startup::DeleteFileQuietly(file);
    startup::DeleteFileQuietly(folder);
    // Nothing exists at this path, and the call must return without throwing, or the test fails
    // here.
    startup::DeleteFileQuietly(folder + "/missing");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
