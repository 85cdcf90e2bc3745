// The start-up check with real processes in a temporary folder: the host
// program stands in for the window program and prints what it decided.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/startup/ProgramChain.h"
#include "tests/startup/StartupFolder.h"

namespace startuptest {
namespace {

namespace fs = std::filesystem;

// Matches neither the program nor a resource, so a file that still reads as this text was not
// rewritten during the run.
const std::string kKept = "laid by the test\n";
const std::string kOldProgram = "an older program file\n";
constexpr int64_t kNsPerSecond = 1'000'000'000;
// 864 s is 0.01 day, the step back the hand-over gives the program file's time.
constexpr int64_t kStepBackNs = 864 * kNsPerSecond;

// The last-write time expected of the file "kelvane" after the run, whichever file was started.
enum class ProgramTime {
    kUnchanged,
    kHandedOver,  // replaced by the repair copy: whole seconds, 864 s back
    kFromRepairCopy,
};

// One run: the folder before it, how the program is started, and the lines, files and program time
// expected after it. The file maps are complete, so a file missing from after must be gone or
// never written.
struct FlowCase {
    const char* name;
    std::string started;  // the file that is run
    Files before;
    std::vector<std::string> environment;
    bool unwritableFolder;
    std::vector<std::string> lines;  // in any order
    Files after;
    ProgramTime programTime;
};

// The folder after a full repair. These constants are initialised at run time in the order they
// are written, so kFlowCases, which copies them, has to stay below them.
const Files kEverything = Join({{"kelvane", kProgram}, {"kelvane.manifest", kResource}}, DependencyFiles(kResource));
Files EverythingKept() { return Join({{"kelvane", kProgram}, {"kelvane.manifest", kKept}}, DependencyFiles(kKept)); }

// Starts the repair copy beside an older program, with manifest and dependencies in place. The
// copy must replace "kelvane", take its own last-write time along and start it, which gives one
// line from each of the two processes.
FlowCase RepairCopyCase(const char* caseName, const std::string& copyName) {
    const Files before = Join(Join({{"kelvane", kOldProgram}, {copyName, kProgram}}, DependencyFiles(kKept)),
                              {{"kelvane.manifest", kKept}});
    Files after = Join(EverythingKept(), {{copyName, kProgram}});
    // The restarted program deletes the repair copy under its own spelling.
    if (copyName == "kelvane_Fix") after.erase(copyName);
    return {caseName, copyName,
            before,   {},
            false,    {copyName + ": end", "kelvane: go on"},
            after,    ProgramTime::kFromRepairCopy};
}

// GoogleTest finds this by its parameter type and prints the case name instead of the bytes of the
// structure.
void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

// The program writes the missing files and ends, the repair copy puts the program back and ends,
// and the restarted program goes on. Sorting hides that order, so only the set of lines is
// checked.
const std::vector<std::string> kThreeRuns{"kelvane: end", "kelvane: go on", "kelvane_Fix: end"};

// Files laid with kKept stay kKept where only the missing ones may be written: with just the
// manifest missing, it alone turns into kResource. The marker is the started file's own name plus
// ".manifest1"; with it even a left-over repair copy stays. With KELVANE_HANDED_OVER set, the
// files are still written but no second process starts.
const FlowCase kFlowCases[] = {
    {"ThreeRunsFromTheProgramAlone",
     "kelvane",
     {{"kelvane", kProgram}},
     {},
     false,
     kThreeRuns,
     kEverything,
     ProgramTime::kHandedOver},
    {"OnlyTheManifestMissing",
     "kelvane",
     Join({{"kelvane", kProgram}}, DependencyFiles(kKept)),
     {},
     false,
     kThreeRuns,
     Join({{"kelvane", kProgram}, {"kelvane.manifest", kResource}}, DependencyFiles(kKept)),
     ProgramTime::kHandedOver},
    {"AllPresentDeletesALeftOverRepairCopy",
     "kelvane",
     Join(EverythingKept(), {{"kelvane_Fix", kProgram}}),
     {},
     false,
     {"kelvane: go on"},
     EverythingKept(),
     ProgramTime::kUnchanged},
    {"MarkerSwitchesEverythingOff",
     "kelvane",
     {{"kelvane", kProgram}, {"kelvane.manifest1", kKept}, {"kelvane_Fix", kKept}},
     {},
     false,
     {"kelvane: go on"},
     {{"kelvane", kProgram}, {"kelvane.manifest1", kKept}, {"kelvane_Fix", kKept}},
     ProgramTime::kUnchanged},
    {"MarkerSwitchesTheRepairCopyOff",
     "kelvane_Fix",
     {{"kelvane", kOldProgram}, {"kelvane_Fix", kProgram}, {"kelvane_Fix.manifest1", kKept}},
     {},
     false,
     {"kelvane_Fix: go on"},
     {{"kelvane", kOldProgram}, {"kelvane_Fix", kProgram}, {"kelvane_Fix.manifest1", kKept}},
     ProgramTime::kUnchanged},
    RepairCopyCase("RepairCopyAsTheHandOverNamesIt", "kelvane_Fix"),
    RepairCopyCase("RepairCopyInCapitals", "kelvane_FIX"),
    RepairCopyCase("RepairCopyInSmallLetters", "kelvane_fix"),
    RepairCopyCase("RepairCopyInMixedCase", "kelvane_fIx"),
    // A renamed program carries no manifest of its name: it writes what it
    // can and goes on instead of handing over at every start.
    {"MissingResourceGoesOnWithoutHandOver",
     "gaitlab",
     {{"gaitlab", kProgram}},
     {},
     false,
     {"gaitlab: go on"},
     Join({{"gaitlab", kProgram}}, DependencyFiles(kResource)),
     ProgramTime::kUnchanged},
    {"NoSecondHandOver",
     "kelvane",
     {{"kelvane", kProgram}},
     {"KELVANE_HANDED_OVER=1"},
     false,
     {"kelvane: go on"},
     kEverything,
     ProgramTime::kUnchanged},
    {"UnwritableFolderGoesOn",
     "kelvane",
     {{"kelvane", kProgram}},
     {},
     true,
     {"kelvane: go on"},
     {{"kelvane", kProgram}},
     ProgramTime::kUnchanged},
    {"UnwritableFolderStopsTheRepairCopy",
     "kelvane_Fix",
     {{"kelvane", kOldProgram}, {"kelvane_Fix", kProgram}},
     {},
     true,
     {"kelvane_Fix: end", "kelvane_Fix: message: Error copying program file."},
     {{"kelvane", kOldProgram}, {"kelvane_Fix", kProgram}},
     ProgramTime::kUnchanged},
};

// Whether this process writes into the folder although its write bits are
// off (it runs as root): then only another user finds the folder unwritable.
bool WritesDespitePermissions(const StartupFolder& folder) {
    const std::string probe = folder.Path("probe");
    // O_EXCL guarantees that the file is new, so the unlink below removes nothing but the probe,
    // which would otherwise turn up in the folder comparison.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

class StartupFlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(StartupFlowTest, WritesStartsAndReplacesAsExpected) {
    const FlowCase& c = GetParam();
    StartupFolder folder(KELVANE_STARTUP_HOST);
    folder.Lay(c.before);
    // Taken after laying the files and before the run. A folder without "kelvane", as in the
    // renamed case, gives -1 both here and afterwards, so kUnchanged holds there too.
    const int64_t programTime = folder.LastWriteNs("kelvane");
    const int64_t repairCopyTime = folder.LastWriteNs(c.started);

    bool asUnprivileged = false;
    if (c.unwritableFolder) {
        // Has to follow Lay, which still needs to write. Root ignores permission bits, so the
        // probe decides whether the chain must run as nobody, who has only read and execute rights
        // here.
        fs::permissions(folder.Path(""), fs::perms::owner_write, fs::perm_options::remove);
        asUnprivileged = WritesDespitePermissions(folder);
        if (asUnprivileged && ::geteuid() != 0)
            GTEST_SKIP() << "permission bits do not stop this user's writes, and it cannot run as another user";
    }
    const ChainResult result = RunProgramChain(folder.Path(c.started), c.environment, asUnprivileged);
    // Given back before the assertions, since a failing ASSERT leaves the test at once.
    if (c.unwritableFolder) fs::permissions(folder.Path(""), fs::perms::owner_write, fs::perm_options::add);

    // A killed chain may leave any state between two steps, so comparing files would tell nothing.
    ASSERT_TRUE(result.ended);
    std::vector<std::string> expectedLines = c.lines;
    std::sort(expectedLines.begin(), expectedLines.end());
    EXPECT_EQ(result.lines, expectedLines);
    EXPECT_EQ(folder.Read(), c.after);
    const int64_t now = folder.LastWriteNs("kelvane");
    switch (c.programTime) {
        case ProgramTime::kUnchanged: EXPECT_EQ(now, programTime); break;
        // Integer division drops the fraction before the step back: a time of 1000.7 s becomes
        // 1000 s, then 136 s.
        case ProgramTime::kHandedOver: EXPECT_EQ(now, programTime / kNsPerSecond * kNsPerSecond - kStepBackNs); break;
        case ProgramTime::kFromRepairCopy: EXPECT_EQ(now, repairCopyTime); break;
    }
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Runs, StartupFlowTest, testing::ValuesIn(kFlowCases),
                         [](const testing::TestParamInfo<FlowCase>& runCase) { return runCase.param.name; });

}  // namespace
}  // namespace startuptest
