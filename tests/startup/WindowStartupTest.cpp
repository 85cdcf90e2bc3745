// The window program itself through the three runs of a first start in an
// empty folder: it writes what it carries, hands over to the repair copy,
// which replaces it, and the restarted window loads and quits by itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "startup/EmbeddedResources.h"
#include "startup/modResourceFile.h"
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

TEST(WindowStartup, TheBuiltProgramFindsWhatItCarriesBesideIt) {
    const std::filesystem::path folder = std::filesystem::path(KELVANE_PROGRAM).parent_path();
    const auto carried = [](std::string_view type, std::string_view name) {
        const auto bytes = startup::LoadResourceBytes(type, name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    };
    EXPECT_EQ(testsupport::ReadFileBytes((folder / "kelvane.manifest").string()),
              carried("MANIFEST", "kelvane.manifest"));
    for (const auto name : startup::DependencyFileNames())
        EXPECT_EQ(testsupport::ReadFileBytes((folder / "Dependencies" / name).string()), carried("DEPENDENCIES", name))
            << name;
    if (HasFailure()) return;  // a start would hand over inside the build folder
    // So the first start from the build folder writes nothing and does not
    // hand over, which would put the repair copy in the program's place.
    const auto programTime = std::filesystem::last_write_time(KELVANE_PROGRAM);
    testsupport::TempDir runtime;
    const ChainResult result = RunProgramChain(
        KELVANE_PROGRAM, {"KELVANE_QUIT_AFTER_LOAD=1", "QT_QPA_PLATFORM=offscreen",
                          "XDG_RUNTIME_DIR=" + runtime.Path().string(), "HOME=" + runtime.Path().string()});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.firstExitStatus, 0);
    EXPECT_EQ(std::filesystem::last_write_time(KELVANE_PROGRAM), programTime);
}

}  // namespace
}  // namespace startuptest
