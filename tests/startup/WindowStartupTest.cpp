// The window program itself through the three runs of a first start in an
// empty folder: it writes what it carries, hands over to the repair copy,
// which replaces it, and the restarted window loads and quits by itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/startup/ProgramChain.h"
#include "tests/startup/StartupFolder.h"

namespace startuptest {
namespace {

TEST(WindowStartup, FirstStartWritesHandsOverAndShowsTheWindow) {
    StartupFolder folder(KELVANE_PROGRAM);
    folder.Lay({{"kelvane", kProgram}});
    const int64_t programTime = folder.LastWriteNs("kelvane");
    testsupport::TempDir runtime;
    const std::string screenshot = (runtime.Path() / "window.png").string();
    // The header report of the file named at the first start lands on this desktop.
    std::filesystem::create_directory(runtime.Path() / "Desktop");
    const std::string trial = std::string(KELVANE_SAMPLES) + "/walk_sample.c3d";

    const ChainResult result = RunProgramChain(
        folder.Path("kelvane"),
        {"KELVANE_QUIT_AFTER_LOAD=1", "KELVANE_SCREENSHOT=" + screenshot, "KELVANE_CLICK=cmdShowHeaderInfo",
         "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.Path().string(), "HOME=" + runtime.Path().string(),
         "XDG_CONFIG_HOME=" + (runtime.Path() / "config").string()},
        false, {trial});

    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.firstExitStatus, 0);
    EXPECT_TRUE(testsupport::ReadFileBytes(screenshot).starts_with("\x89PNG")) << "the window was shown";
    EXPECT_TRUE(testsupport::ReadFileBytes((runtime.Path() / "Desktop" / "Kelvane_Output.txt").string())
                    .starts_with("OpenC3dFileSpec: " + trial + "\r\n"))
        << "the file named at the first start is open after the hand-over";
    EXPECT_EQ(folder.Read(),
              Join({{"kelvane", kProgram}, {"kelvane.manifest", kResource}}, DependencyFiles(kResource)));
    constexpr int64_t kNsPerSecond = 1'000'000'000;
    EXPECT_EQ(folder.LastWriteNs("kelvane"), programTime / kNsPerSecond * kNsPerSecond - 864 * kNsPerSecond)
        << "the program file is the repair copy, its last-write time 864 s back";
}

}  // namespace
}  // namespace startuptest
