// Trials whose frame data cannot all be trusted. One cut short (an
// interrupted copy): the header and parameters keep their reports, and every
// command that reads frame data names the first frame the file does not hold
// and ends with a status of its own. One with a sample that is not a number:
// every command over that series says so once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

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

// The measures take the toes' splines: a toe sample that is not a number makes
// every stride's lengths and speed NaN. The report prints them as ever and
// says why; the clinical table leaves those fields empty.
TEST(CliShortFile, MeasuresOverAToeThatIsNotANumberSayWhy) {
    testsupport::TempDir dir;
    const testsupport::TrackedPoint toe{"LTOE", [](double t) {
                                            const bool at12 = t > 0.105 && t < 0.115;
                                            return testsupport::Xyz{at12 ? std::nanf("") : static_cast<float>(t), 0, 0};
                                        }};
    const std::string path =
        dir.Write("walk.c3d", testsupport::GaitTrial({toe, testsupport::StillPoint("RTOE", {4, 5, 6})},
                                                     testsupport::AlternatingEvents(0.5, 1.0, 2))
                                  .Build());
    const auto report = RunCli({"measures", path});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.err, path + ": LTOE has a sample that is not a finite number at frame 12\n");
    EXPECT_NE(report.out.find("NaN"), std::string::npos);
    const auto clinical = RunCli({"csv", "measures", path, "--clinical"});
    EXPECT_EQ(clinical.err, report.err);
    EXPECT_EQ(clinical.out.find("nan"), std::string::npos) << clinical.out;
    EXPECT_NE(clinical.out.find(",,"), std::string::npos) << clinical.out;
    EXPECT_EQ(
        RunCli({"measures", dir.Write("still.c3d", testsupport::GaitTrial({testsupport::StillPoint("LTOE", {1, 2, 3}),
                                                                           testsupport::StillPoint("RTOE", {4, 5, 6})},
                                                                          testsupport::AlternatingEvents(0.5, 1.0, 2))
                                                       .Build())})
            .err,
        "");
}

// The clinical tables take a coordinate that is not a number, and a frame the
// file does not hold, as they take a sample its residual marks: an empty field
// in the points, valid 0 for the stride that holds it; no other stride loses
// its curve and no field says nan.
TEST(CliShortFile, TheClinicalTablesLeaveUntrustedSamplesOut) {
    testsupport::TempDir dir;
    c3dwriter::Layout layout;
    const auto knees = [](bool broken) {
        const testsupport::TrackedPoint left{
            "LKneeAngles", [=](double t) {
                const bool at131 = t > 1.295 && t < 1.305;
                return testsupport::Xyz{static_cast<float>(10 * t), broken && at131 ? std::nanf("") : 2.0f, 3};
            }};
        return testsupport::GaitTrial({left, testsupport::StillPoint("RKneeAngles", {4, 5, 6})},
                                      testsupport::AlternatingEvents(0.5, 1.0, 2));
    };
    std::vector<uint8_t> cut = knees(false).Build(&layout);
    cut.resize(layout.dataOffset + 180 * 32 + 10);  // frame 181 half there
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::set<int> emptyFrames;
        std::string validByStride;  // Left1 Right1 Left2
    } cases[2] = {{"broken.c3d", knees(true).Build(), {131}, "011"}, {"cut.c3d", cut, {}, "100"}};
    for (int k = 181; k <= 300; ++k) cases[1].emptyFrames.insert(k);
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        const auto points = RunCli({"csv", "points", path, "--label", "LKneeAngles", "--clinical"});
        std::set<int> empty;
        int frame = 0;
        std::istringstream rows(points.out);
        std::string row;
        std::getline(rows, row);  // the header
        while (std::getline(rows, row))
            if (++frame; row.ends_with(",,,")) empty.insert(frame);
        EXPECT_EQ(frame, 300) << c.name;
        EXPECT_EQ(empty, c.emptyFrames) << c.name;

        const auto curves = RunCli({"csv", "normalized", path, "--label", "LKneeAngles", "--clinical"});
        EXPECT_EQ(curves.out.find("nan"), std::string::npos) << c.name;
        std::string valid;
        for (const char* stride : {",Left,1,", ",Right,1,", ",Left,2,"}) {
            const std::size_t at = curves.out.find(stride);
            ASSERT_NE(at, std::string::npos) << c.name << stride;
            valid += curves.out[at + std::strlen(stride)];
        }
        EXPECT_EQ(valid, c.validByStride) << c.name;
    }
}

}  // namespace
