// kelvane-cli listings: report bytes, lookup refusals, usage, and every
// public file through every listing.
#include <gtest/gtest.h>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/ParameterReports.h"
#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::RunCli;

// The order of the members matters: path is initialized by writing through dir, so dir must be
// declared before it. Destruction runs the other way, so trial goes before the folder that holds
// its file. The constructor uses EXPECT_EQ because gtest's ASSERT macros return from the function
// and cannot be used in a constructor; a failed open is therefore recorded and the test body still
// runs.
struct TrialFile {
    testsupport::TempDir dir;
    std::string path;
    c3d::modKelvane trial;
    TrialFile() : path(dir.Write("walk.c3d", testsupport::AnalogTrial().Build())) {
        EXPECT_EQ(trial.OpenC3dFile(path), c3d::kOpenOk);
    }
};

TEST(CliListing, PrintsTheReportBytes) {
    TrialFile f;
    const c3d::modKelvane& t = f.trial;
    // Gives each writer a fresh sink and returns its text, so no expected string carries output
    // from another case.
    const auto report = [&](auto write) {
        text::StringSink out;
        write(out);
        return out.Text();
    };
    // The expected texts are built while this array is initialized, before the first command runs.
    // Lower-case names such as "analog", "point" and "rhee" go to the writers and to the command
    // alike, so both sides must resolve them in the same way.
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"groups", f.path}, report([&](auto& out) { app::WriteAllGroups(t, out); })},
        {{"all-params", f.path}, report([&](auto& out) { app::WriteAllGroupsAndAllParams(t, out); })},
        {{"group", f.path, "analog"},
         report([&](auto& out) { app::WriteMatchingGroupAndAllParams(t, app::LookUpGroup(t, "analog"), out); })},
        {{"param", f.path, "point", "scale"}, report([&](auto& out) {
             app::WriteMatchingGroupAndMatchingParam(app::LookUpGroupAndParam(t, "point", "scale"), out);
         })},
        {{"labels", f.path}, report([&](auto& out) { app::WritePointLabels(t, out); })},
        {{"points", f.path, "rhee"}, report([&](auto& out) { app::WritePointData(t, "rhee", false, out); })},
        {{"points", f.path, "rhee", "--events"}, report([&](auto& out) { app::WritePointData(t, "rhee", true, out); })},
        {{"analog", f.path, "EMG1"}, report([&](auto& out) { app::WriteAnalogData(t, "EMG1", false, out); })},
        {{"analog", f.path, "EMG1", "--events"},
         report([&](auto& out) { app::WriteAnalogData(t, "EMG1", true, out); })},
        {{"events", f.path}, report([&](auto& out) { app::WriteStrikeOffEvents(t, out); })},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.err, "") << c.args[0];
        // Both sides come from the same writers, so two empty texts would compare equal below;
        // this check keeps such a case from passing.
        EXPECT_FALSE(r.out.empty()) << c.args[0];
        EXPECT_EQ(r.out, c.expected) << c.args[0];
    }
}

TEST(CliListing, FailedLookupsGoToStderrWithStatus3) {
    TrialFile f;
    // A parameter missing from its group keeps its report on stdout.
    const auto param = RunCli({"param", f.path, "point", "nope"});
    // The group is found and the parameter is not, so stdout still carries the group's name, as
    // POINT although "point" was asked for. The report's lines end in CR LF, while the stderr line
    // ends in a bare newline.
    EXPECT_EQ(param.status, 3);
    EXPECT_EQ(param.out, "POINT\r\n\r\nparam not found\r\n");
    EXPECT_EQ(param.err, f.path + ": param not found\n");

    // Unlike the missing parameter above, these lookups leave stdout empty. EMG1 has an analog
    // listing in the test before, yet points refuses it: the two kinds of label are looked up
    // apart. The --events cases show that the option does not change the refusal.
    const struct {
        std::vector<std::string> args;
        const char* refusal;
    } cases[] = {
        {{"group", f.path, "NOPE"}, "group not found"},
        {{"param", f.path, "NOPE", "LABELS"}, "neither group nor param found"},
        {{"points", f.path, "EMG1"}, "point label not found"},
        {{"points", f.path, "nope", "--events"}, "point label not found"},
        {{"analog", f.path, "LHEE"}, "analog label not found"},
        {{"analog", f.path, "nope", "--events"}, "analog label not found"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 3) << c.refusal;
        EXPECT_EQ(r.out, "") << c.refusal;
        EXPECT_EQ(r.err, f.path + ": " + c.refusal + "\n");
    }
}

TEST(CliListing, UsageErrors) {
    TrialFile f;
    // The file exists and opens, so only the shape of the arguments can give status 2: a missing
    // file, a word too many, a missing group, parameter or label, an unknown option, and a word
    // after --events.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"groups"},
                                                 {"labels", f.path, "x"},
                                                 {"group", f.path},
                                                 {"param", f.path, "POINT"},
                                                 {"points", f.path},
                                                 {"points", f.path, "LHEE", "--tags"},
                                                 {"analog", f.path, "EMG1", "--events", "x"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: kelvane-cli"), std::string::npos);
    }
}

TEST(CliListing, EveryPublicFileGivesEachListingOrItsRefusal) {
    KELVANE_NEEDS_SHARED_DATA();
    std::vector<std::string> files = testsupport::SharedDataFiles();
    files.push_back(std::string(KELVANE_SAMPLES) + "/walk_sample.c3d");
    for (const auto& path : files) {
        c3d::modKelvane trial;
        const c3d::OpenResult code = trial.OpenC3dFile(path);
        // The labels are read only once the open has succeeded, because && stops at the first
        // false operand. The count must be above 0 before label 1 is taken below.
        const bool hasAnalog = code == c3d::kOpenOk && trial.AnalogLabels().Count() > 0;
        const std::string pointLabel = code == c3d::kOpenOk ? trial.PointLabels()(1) : "x";
        // With no analog label to ask for, "x" stands in, and on a file that opened the analog
        // commands must then refuse it with status 3.
        const std::string analogLabel = hasAnalog ? trial.AnalogLabels()(1) : "x";
        const std::vector<std::vector<std::string>> commands = {{"groups", path},
                                                                {"all-params", path},
                                                                {"group", path, "POINT"},
                                                                {"param", path, "POINT", "LABELS"},
                                                                {"labels", path},
                                                                {"points", path, pointLabel},
                                                                {"points", path, pointLabel, "--events"},
                                                                {"analog", path, analogLabel},
                                                                {"analog", path, analogLabel, "--events"},
                                                                {"events", path}};
        for (const auto& args : commands) {
            const auto r = RunCli(args);
            // The open result has to be tested first: hasAnalog is also false for a file that did
            // not open, and the next branch would then expect status 3 where 10 + code is due.
            if (code != c3d::kOpenOk) {
                EXPECT_EQ(r.status, 10 + code) << path << " " << args[0];
                EXPECT_EQ(r.err, path + ": " + c3d::OpenResultMessage(code) + "\n") << path;
            } else if (args[0] == "analog" && !hasAnalog) {
                EXPECT_EQ(r.status, 3) << path;
                EXPECT_EQ(r.err, path + ": analog label not found\n") << path;
            } else {
                // Only success and some output are asked for here; the exact bytes are compared on
                // the generated trial in the first listing test.
                EXPECT_EQ(r.status, 0) << path << " " << args[0] << " " << r.err;
                EXPECT_FALSE(r.out.empty()) << path << " " << args[0];
            }
        }
    }
}

}  // namespace
