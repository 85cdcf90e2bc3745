// Trials whose frame data cannot all be trusted. One cut short (an
// interrupted copy): the header and parameters keep their reports, and every
// command that reads frame data names the first frame the file does not hold
// and ends with a status of its own. One with a sample that is not a number:
// every command over that series says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "tests/cli/CliRun.h"
#include "tests/gait/GaitFixtures.h"

namespace {

using testsupport::RunCli;

TEST(CliShortFile, FrameCommandsNameTheMissingFramesAndGcdSkipsTheirStrides) {
    testsupport::TempDir dir;
    // Strides end at 1.50 s (L1, frame 151), 2.00 s (R1) and 2.50 s (L2); a frame holds 2 points of 16 bytes.
    c3dwriter::Layout layout;
    const std::vector<uint8_t> whole = testsupport::GaitTrial({testsupport::StillPoint("LKneeAngles", {1, 2, 3}),
                                                               testsupport::StillPoint("RKneeAngles", {4, 5, 6})},
                                                              testsupport::AlternatingEvents(0.5, 1.0, 2))
                                           .Build(&layout);
    const std::string path = dir.Write("walk.c3d", whole);
    const auto run = [&](std::vector<std::string> args) {
        for (std::string& arg : args)
            if (arg == "FILE") arg = path;
        return RunCli(args);
    };
    const std::vector<std::vector<std::string>> readsFrames = {{"points", "FILE", "LKneeAngles"},
                                                               {"measures", "FILE"},
                                                               {"normalized", "FILE", "LKneeAngles"},
                                                               {"gcd", "--yes-to-all", "FILE"},
                                                               {"csv", "points", "FILE", "--label", "LKneeAngles"},
                                                               {"csv", "measures", "FILE"},
                                                               {"csv", "normalized", "FILE", "--label", "RKneeAngles"}};
    const std::vector<std::vector<std::string>> readsNone = {
        {"header", "FILE"}, {"all-params", "FILE"}, {"labels", "FILE"}, {"events", "FILE"}, {"csv", "events", "FILE"}};
    std::vector<testsupport::CliResult> before;
    for (const auto& args : readsNone) before.push_back(run(args));
    for (const auto& args : readsFrames) EXPECT_EQ(run(args).status, 0) << args[0];

    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().extension() == ".gcd") std::filesystem::remove(entry.path());
    std::filesystem::resize_file(path, layout.dataOffset + 180 * 32 + 10);  // frame 181 half there
    for (const auto& args : readsFrames) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 5) << args[0] << " " << args[1];
        EXPECT_EQ(r.err, path + ": the file ends at frame 181 of 300\n") << args[0] << " " << args[1];
    }
    for (std::size_t i = 0; i < readsNone.size(); ++i) {
        const auto r = run(readsNone[i]);
        EXPECT_EQ(r.status, before[i].status) << readsNone[i][0];
        EXPECT_EQ(r.out, before[i].out) << readsNone[i][0];
        EXPECT_EQ(r.err, before[i].err) << readsNone[i][0];
    }
    // Only the stride that ends before the missing frames has its file.
    const std::string base = path.substr(0, path.size() - 4);
    EXPECT_TRUE(std::filesystem::exists(base + "-L1.gcd"));
    EXPECT_FALSE(std::filesystem::exists(base + "-R1.gcd"));
    EXPECT_FALSE(std::filesystem::exists(base + "-L2.gcd"));
}

TEST(CliShortFile, ASampleThatIsNotANumberIsToldOnceByEveryCommandOverItsSeries) {
    testsupport::TempDir dir;
    const testsupport::TrackedPoint broken{
        "LKneeAngles", [](double t) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return t > 0.105 && t < 0.125 ? testsupport::Xyz{1, nan, 3} : testsupport::Xyz{1, 2, 3};
        }};
    const std::string path =
        dir.Write("walk.c3d", testsupport::GaitTrial({broken, testsupport::StillPoint("RKneeAngles", {4, 5, 6})},
                                                     testsupport::AlternatingEvents(0.5, 1.0, 2))
                                  .Build());
    const std::string told = path + ": LKneeAngles has a sample that is not a finite number at frame 12\n";
    const std::vector<std::vector<std::string>> overIt = {{"points", path, "LKneeAngles"},
                                                          {"normalized", path, "LKneeAngles"},
                                                          {"gcd", "--yes-to-all", path},
                                                          {"csv", "points", path, "--label", "LKneeAngles"},
                                                          {"csv", "normalized", path, "--label", "LKneeAngles"}};
    for (const auto& args : overIt) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1];
        EXPECT_EQ(r.err, told) << args[0] << " " << args[1];
    }
    for (const auto& args : std::vector<std::vector<std::string>>{{"points", path, "RKneeAngles"},
                                                                  {"csv", "points", path, "--label", "RKneeAngles"}})
        EXPECT_EQ(RunCli(args).err, "") << args[0];
}

}  // namespace
