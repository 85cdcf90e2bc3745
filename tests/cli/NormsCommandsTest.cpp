// kelvane-cli norms, gps and csv gps over generated control trials.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "clinic/NormalData.h"
#include "tests/cli/CliRun.h"
#include "tools/sample/WalkingTrial.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCli;

constexpr int kControlFrames = 400;  // 4 s: a few strides a side

std::string WriteControl(const testsupport::TempDir& dir, const std::string& name, int subject, double spread) {
    samplegen::TrialOptions options;
    options.frames = kControlFrames;
    options.control = subject;
    options.controlSpread = spread;
    return dir.Write(name, samplegen::MakeWalkingTrial(options).Build());
}

// Subjects 1..count as control01.c3d, control02.c3d, ... in a folder of their own.
fs::path WriteControls(const testsupport::TempDir& dir, int count, double spread) {
    for (int s = 1; s <= count; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "controls/control%02d.c3d", s);
        fs::create_directories(dir.Path() / "controls");
        WriteControl(dir, name, s, spread);
    }
    return dir.Path() / "controls";
}

clinic::NormalData ReadNorms(const std::string& path) {
    std::string error;
    std::optional<clinic::NormalData> norms = clinic::NormalData::FromCsv(testsupport::ReadFileBytes(path), error);
    EXPECT_TRUE(norms) << error;
    return norms ? *norms : clinic::NormalData({});
}

// Norms of one subject walking without offset: every stride the same curve, the controls' true mean.
clinic::NormalData TrueMeans(const testsupport::TempDir& dir) {
    const std::string trial = WriteControl(dir, "plain.c3d", 1, 0.0);
    const std::string out = (dir.Path() / "plain.csv").string();
    EXPECT_EQ(RunCli({"norms", trial, "-o", out}).status, 0);
    return ReadNorms(out);
}

TEST(CliNorms, GeneratedControlsGiveTheirMeanAndSpread) {
    testsupport::TempDir dir;
    constexpr int kSubjects = 24;
    constexpr double kSpread = 3.0;
    const fs::path controls = WriteControls(dir, kSubjects, kSpread);
    const std::string out = (dir.Path() / "norms.csv").string();
    const auto run = RunCli({"norms", controls.string(), "-o", out, "-j", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const clinic::NormalData norms = ReadNorms(out);
    const clinic::NormalData truth = TrueMeans(dir);

    // Each subject shifts a curve by one offset drawn from N(0, spread), so at every sample the pooled mean
    // lies within 4 standard errors (spread / sqrt(subjects)) of the true mean and the SD within 4 standard
    // errors (spread / sqrt(2 (subjects - 1))) of the spread. The kinetics are the same in every subject: their
    // strides differ only by the fitting of the curves.
    const double meanBound = 4 * kSpread / std::sqrt(kSubjects);
    const double sdBound = 4 * kSpread / std::sqrt(2.0 * (kSubjects - 1));
    const struct {
        const char* label;
        int component;
        bool shifted;
    } cases[] = {{"KneeAngles", 1, true},   {"HipAngles", 1, true},   {"HipAngles", 2, true},
                 {"PelvisAngles", 3, true}, {"AnkleAngles", 1, true}, {"KneeMoment", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + std::to_string(c.component));
        const clinic::NormCurve* norm = norms.Find(c.label, c.component);
        const clinic::NormCurve* base = truth.Find(c.label, c.component);
        ASSERT_TRUE(norm && base);
        EXPECT_EQ(norm->Trials, kSubjects);
        for (std::size_t j = 0; j < norm->Curve.Mean.size(); ++j) {
            EXPECT_NEAR(norm->Curve.Mean[j], base->Curve.Mean[j], c.shifted ? meanBound : 1e-2) << j;
            EXPECT_NEAR(norm->Curve.Sd[j], c.shifted ? kSpread : 0.0, c.shifted ? sdBound : 1e-2) << j;
        }
    }

    // The sidecar names every trial; the strides of every curve are the sum of the trials' counted strides.
    const std::string trials = testsupport::ReadFileBytes((dir.Path() / "norms.trials.csv").string());
    ASSERT_EQ(trials.rfind("file,strides\n", 0), 0u);
    int strides = 0, files = 0;
    for (std::size_t at = trials.find('\n'); at + 1 < trials.size(); at = trials.find('\n', at + 1)) {
        strides += std::stoi(trials.substr(trials.rfind(',', trials.find('\n', at + 1)) + 1));
        ++files;
    }
    EXPECT_EQ(files, kSubjects);
    for (const clinic::NormCurve& curve : norms.Curves()) EXPECT_EQ(curve.Strides, strides) << curve.Label;
    // The same table whatever the number of workers.
    const std::string serial = (dir.Path() / "serial.csv").string();
    ASSERT_EQ(RunCli({"norms", "-j", "1", controls.string(), "-o", serial}).status, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(serial), testsupport::ReadFileBytes(out));
}

TEST(CliNorms, GcdFilesOfTheTrialsGiveTheirNorms) {
    testsupport::TempDir dir;
    const fs::path controls = WriteControls(dir, 3, 3.0);
    const std::string fromTrials = (dir.Path() / "trials.csv").string();
    ASSERT_EQ(RunCli({"norms", controls.string(), "-o", fromTrials}).status, 0);
    ASSERT_EQ(RunCli({"gcd", "--yes-to-all", controls.string()}).status, 0);
    // A folder of trials and their GCD files counts each stride once.
    const std::string both = (dir.Path() / "both.csv").string();
    ASSERT_EQ(RunCli({"norms", controls.string(), "-o", both}).status, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(both), testsupport::ReadFileBytes(fromTrials));

    for (const auto& entry : fs::directory_iterator(controls))
        if (entry.path().extension() == ".c3d") fs::remove(entry.path());
    const std::string fromGcd = (dir.Path() / "gcd.csv").string();
    const auto run = RunCli({"norms", controls.string(), "-o", fromGcd});
    ASSERT_EQ(run.status, 0) << run.err;
    const clinic::NormalData trials = ReadNorms(fromTrials), gcd = ReadNorms(fromGcd);
    ASSERT_EQ(gcd.Curves().size(), trials.Curves().size());
    ASSERT_FALSE(trials.Curves().empty());
    for (std::size_t i = 0; i < trials.Curves().size(); ++i) {
        const clinic::NormCurve &t = trials.Curves()[i], &g = gcd.Curves()[i];
        SCOPED_TRACE(t.Label + std::to_string(t.Component));
        EXPECT_EQ(g.Label, t.Label);
        EXPECT_EQ(g.Component, t.Component);
        EXPECT_EQ(g.Strides, t.Strides);
        EXPECT_EQ(g.Trials, t.Trials);
        // The GCD file's values keep 7 significant digits of moments and 12 decimals of the rest.
        for (std::size_t j = 0; j < t.Curve.Mean.size(); ++j) {
            const double tolerance = 1e-5 * (1 + std::fabs(t.Curve.Mean[j]));
            EXPECT_NEAR(g.Curve.Mean[j], t.Curve.Mean[j], tolerance);
            EXPECT_NEAR(g.Curve.Sd[j], t.Curve.Sd[j], tolerance);
        }
    }
}

TEST(CliGps, ScoresAgainstTheNormsInTextAndCsv) {
    testsupport::TempDir dir;
    const fs::path controls = WriteControls(dir, 3, 0.0);
    const std::string norms = (dir.Path() / "norms.csv").string();
    ASSERT_EQ(RunCli({"norms", controls.string(), "-o", norms}).status, 0);
    const std::string same = WriteControl(dir, "same.c3d", 7, 0.0);
    const std::string apart = WriteControl(dir, "apart.c3d", 7, 10.0);

    // The generated walker has no foot progression: 8 of the 9 variables on each side.
    const auto text = RunCli({"gps", same, apart, "--norms", norms});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Gait Profile Score: " + same + "\r\n"), std::string::npos);
    EXPECT_NE(text.out.find("Overall GPS 0.00\r\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Left: 8 of 9 variables; right: 8 of 9 variables.\r\n"), std::string::npos);
    EXPECT_NE(text.out.find("Foot Progression           -       -\r\n"), std::string::npos) << text.out;

    const auto csv = RunCli({"csv", "gps", "--norms", norms, same, apart});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(csv.out.rfind("file,side,variable,score\n", 0), 0u);
    // Per file: 8 scores and the GPS of each side, then the overall GPS.
    std::size_t rows = 0;
    for (char c : csv.out) rows += c == '\n';
    EXPECT_EQ(rows, 1u + 2 * (2 * 9 + 1));
    const std::size_t overall = csv.out.find(apart + ",Overall,GPS,");
    ASSERT_NE(overall, std::string::npos);
    const double apartGps = std::stod(csv.out.substr(overall + apart.size() + 13));
    EXPECT_GT(apartGps, 1.0);
    char shown[32];
    std::snprintf(shown, sizeof shown, "Overall GPS %.2f\r\n", apartGps);
    EXPECT_NE(text.out.find(shown), std::string::npos) << text.out;
}

TEST(CliNorms, RefusalsAndUsage) {
    testsupport::TempDir dir;
    const std::string trial = WriteControl(dir, "one.c3d", 1, 3.0);
    const std::string notNorms = dir.Write("bad.csv", std::string("a,b\n"));
    const std::string notGcd = dir.Write("empty.gcd", std::string("$Gender\nx\n"));
    const std::string out = (dir.Path() / "n.csv").string();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"norms", trial}, 2, ""},
        {{"norms", "-o", out}, 2, ""},
        {{"gps", trial}, 2, ""},
        {{"gps", trial, "--norms", notNorms},
         3,
         notNorms + ": line 1: not a normal-data table (its header is not "
                    "\"label,component,percent,mean,sd,strides,trials\")\n"},
        {{"norms", notGcd, "-o", out},
         3,
         notGcd + ": holds no stride curves\nNo label has 3 strides: " + out + " is not written.\n"},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0];
        // A usage error prints the usage.
        if (c.status != 2) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
