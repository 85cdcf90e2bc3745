// kelvane-cli measures, normalized and gcd.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/reports/GaitReports.h"
#include "tests/cli/CliRun.h"
#include "tests/gait/GaitFixtures.h"
#include "tests/support/SharedData.h"

namespace {

using testsupport::GaitTrial;
using testsupport::RunCli;
using testsupport::StillPoint;

// Left 1, right 1, left 2.
c3dwriter::C3dWriter ThreeStrides() {
    return GaitTrial({StillPoint("LKneeAngles", {1, 2, 3}), StillPoint("RKneeAngles", {4, 5, 6})},
                     testsupport::AlternatingEvents(0.5, 1.0, 2));
}

using testsupport::CrLfLines;

std::vector<std::string> GcdNames(const std::string& c3d) {
    // Cuts the last four characters, so the path must end in an extension such as ".c3d": walk.c3d
    // gives walk-L1.gcd. The names stand in the order the command reports them.
    const std::string base = c3d.substr(0, c3d.size() - 4);
    return {base + "-L1.gcd", base + "-R1.gcd", base + "-L2.gcd"};
}

std::vector<std::string> OutputLines(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    // The lines carry no line ends; CrLfLines adds them. Since "Done." closes each trial's list, a
    // run over several trials expects several of them.
    for (const std::string& name : names) lines.push_back("Output: " + name);
    lines.push_back("Done.");
    return lines;
}

TEST(CliGait, MeasuresAndNormalizedPrintTheReportBytes) {
    // The expected bytes come from the report functions themselves, called on the trial opened
    // here, while the command reads the same file on its own. The test thus shows that the command
    // passes the report on unchanged; it does not judge the numbers in it.
    testsupport::OpenedTrial t(ThreeStrides());
    gait::TrialSplines splines(t.trial);
    gait::clsGcdCalcs calcs(splines);
    text::StringSink measures, normalized;
    app::WriteStrideMeasures(calcs, measures);
    app::WriteNormalizedCurves(calcs, "rkneeangles", normalized);

    const auto m = RunCli({"measures", t.path});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.out, measures.Text());
    EXPECT_EQ(m.err, "");
    // The trial's label is RKneeAngles, so the small letters also check that labels match without
    // regard to case.
    const auto n = RunCli({"normalized", t.path, "rkneeangles"});
    EXPECT_EQ(n.status, 0);
    EXPECT_EQ(n.out, normalized.Text());
    EXPECT_EQ(n.err, "");
}

TEST(CliGait, RefusalsAndUsage) {
    testsupport::OpenedTrial strides(ThreeStrides());
    // Has the angles but no events, so each refusal for want of strides can be told from a missing
    // label.
    testsupport::OpenedTrial none(GaitTrial({StillPoint("LKneeAngles", {1, 2, 3})}, {}));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"normalized", strides.path, "LHipAngles"}, 3, "", strides.path + ": point label not found\n"},
        {{"normalized", none.path, "LKneeAngles"}, 3, "", none.path + ": valid PIG events not found\n"},
        {{"gcd", none.path}, 3, "", none.path + ": No valid stride events were found.\n"},
        // The report of a trial without strides is one empty line; the status says so.
        {{"measures", none.path}, 3, "\r\n", none.path + ": No valid stride events were found.\n"},
        {{"normalized", strides.path}, 2, "", ""},
        {{"measures"}, 2, "", ""},
        {{"gcd"}, 2, "", ""},
        {{"gcd", "--yes-to-all"}, 2, "", ""},
        {{"gcd", "-j", "0", strides.path}, 2, "", ""},
        {{"gcd", "--shard", "3/2", strides.path}, 2, "", ""},
        {{"measures", "--yes-to-all", strides.path}, 2, "", ""},
    };
    for (const auto& k : cases) {
        const auto r = RunCli(k.args);
        EXPECT_EQ(r.status, k.status) << k.args[0];
        EXPECT_EQ(r.out, k.out) << k.args[0];
        // The wording of usage errors is checked with the conventions, so here the command's own
        // usage line is enough. The err member of those rows is not used.
        if (k.status == 2) {
            EXPECT_NE(r.err.find("\nUsage: kelvane-cli " + k.args[0] + " "), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, k.err);
        }
    }
}

TEST(CliGait, GcdWritesEveryStrideAndCancelsWithoutATerminal) {
    testsupport::OpenedTrial t(ThreeStrides());
    const std::vector<std::string> names = GcdNames(t.path);

    const auto first = RunCli({"gcd", t.path});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, CrLfLines(OutputLines(names)));
    EXPECT_EQ(first.err, "");
    // Replaces the contents with a known text, so the runs below can tell a file left alone from
    // one written anew.
    for (const std::string& name : names) t.dir.Write(std::filesystem::path(name).filename().string(), "old");

    // No terminal to ask on: the question is answered Cancel, nothing is replaced.
    const auto again = RunCli({"gcd", t.path});
    EXPECT_EQ(again.status, 4);
    EXPECT_EQ(again.out, "Cancelled.\r\n");
    for (const std::string& name : names) EXPECT_EQ(testsupport::ReadFileBytes(name), "old");

    const auto all = RunCli({"gcd", "--yes-to-all", t.path});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, CrLfLines(OutputLines(names)));
    // "old" is gone and the file starts with the mark of the format; the layout behind it is
    // checked by CheckGcdLayout.
    for (const std::string& name : names) EXPECT_EQ(testsupport::ReadFileBytes(name).rfind("#!DST-0.1", 0), 0u);
}

TEST(CliGait, GcdGoesOnAfterAFileThatFailsAndStopsAtCancel) {
    testsupport::OpenedTrial a(ThreeStrides(), "a.c3d"), b(ThreeStrides(), "b.c3d");
    const std::string missing = (a.dir.Path() / "missing.c3d").string();
    const auto run = RunCli({"gcd", missing, a.path, b.path});
    // The status is that of the failed file, 10 plus its open result, though both files after it
    // succeed. Success later in the run must not hide the failure.
    EXPECT_EQ(run.status, 11);
    EXPECT_EQ(run.err, missing + ": File open error while attempting to open C3D file.\n");
    // Each trial prints its own list with its own "Done.", a before b as on the command line.
    std::vector<std::string> expected = OutputLines(GcdNames(a.path));
    const std::vector<std::string> second = OutputLines(GcdNames(b.path));
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(run.out, CrLfLines(expected));

    // a's files exist now: the question is cancelled and b is not reached.
    std::filesystem::remove(GcdNames(b.path)[0]);
    // With one job the trials are taken in turn, so the question about a's files comes before any
    // work on b.
    const auto cancelled = RunCli({"gcd", "-j", "1", a.path, b.path});
    EXPECT_EQ(cancelled.status, 4);
    EXPECT_EQ(cancelled.out, "Cancelled.\r\n");
    // This file was removed just before the run, so its absence now is the proof that b was not
    // written.
    EXPECT_FALSE(std::filesystem::exists(GcdNames(b.path)[0]));
}

// Checks the layout of one GCD file: header, single values, then sections of
// a key and 51 values; returns the section keys.
std::vector<std::string> CheckGcdLayout(const std::string& path) {
    const std::string bytes = testsupport::ReadFileBytes(path);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splits at CR LF only. from ends up behind the last line end, so it equals the size only if
    // the file ends with CR LF; a lone LF stays inside a line, where the check of the values finds
    // it.
    for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    EXPECT_EQ(from, bytes.size()) << path;
    std::vector<std::string> keys;
    // Index 29 is the first line behind the 5 header lines and the 24 lines of single values.
    // Starting earlier could count a line there as a section key.
    for (std::size_t i = 29; i < lines.size(); ++i)
        if (lines[i].rfind("!", 0) == 0) keys.push_back(lines[i]);
    // A section is a key and 51 values, 52 lines. With two sections the file has 29 + 104 = 133
    // lines.
    EXPECT_EQ(lines.size(), 5 + 24 + 52 * keys.size()) << path;
    for (std::size_t s = 0; s < keys.size(); ++s) {
        // Keys were collected wherever they stood; this ties each to its place. The second must be
        // at index 29 + 52 = 81, so a section with a value too few or too many is noticed.
        EXPECT_EQ(lines[29 + 52 * s], keys[s]) << path;
        for (std::size_t j = 1; j <= 51 && 29 + 52 * s + j < lines.size(); ++j) {
            const std::string& value = lines[29 + 52 * s + j];
            // Only digits, a minus and a point may occur, which rules out exponents, "nan" and a
            // decimal comma. The next check wants the point even in whole numbers.
            EXPECT_EQ(value.find_first_not_of("-0123456789."), std::string::npos) << path << ": " << value;
            EXPECT_NE(value.find('.'), std::string::npos) << path << ": " << value;
        }
    }
    return keys;
}

TEST(CliGait, GcdOnTheBundledSampleWritesOneFilePerValidStride) {
    testsupport::TempDir dir;
    // The command writes its files beside the trial, so it is given a copy and the samples folder
    // stays as it was.
    const std::string path =
        dir.Write("walk_sample.c3d", testsupport::ReadFileBytes(KELVANE_SAMPLES "/walk_sample.c3d"));
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(path), c3d::kOpenOk);
    const auto& strides = trial.Trial().Events.ValidStrides;
    // Without strides the loops below would check nothing, and with a single one they could not
    // test the order.
    ASSERT_GT(strides.Count(), 1);

    const auto run = RunCli({"gcd", path});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> names;
    for (const c3d::ValidStride& s : strides) names.push_back(gait::GcdFileName(path, s.Side, s.Number));
    EXPECT_EQ(run.out, CrLfLines(OutputLines(names)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::vector<std::string> keys = CheckGcdLayout(names[i]);
        // strides counts from 1 and names from 0, hence i + 1. The side of the stride decides
        // which knee's curve the file has to hold.
        const std::string knee = strides(i + 1).Side == c3d::SideCode::Left ? "!LeftKneeFlexExt" : "!RightKneeFlexExt";
        EXPECT_NE(std::find(keys.begin(), keys.end(), knee), keys.end()) << names[i];
    }
}

TEST(CliGait, EveryPublicFileGivesItsResultsOrRefusal) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& shared : testsupport::SharedDataFiles()) {
        testsupport::TempDir dir;
        // A copy again, as gcd writes beside its input. The file keeps its own name, since the
        // error texts and the names of the results are built from the path.
        const std::string path =
            dir.Write(std::filesystem::path(shared).filename().string(), testsupport::ReadFileBytes(shared));
        c3d::modKelvane trial;
        // Opening the trial directly tells what to expect, so no list of the files and their
        // results has to be kept here.
        const c3d::OpenResult code = trial.OpenC3dFile(path);
        const auto measures = RunCli({"measures", path});
        const auto normalized = RunCli({"normalized", path, "LTOE"});
        const auto gcd = RunCli({"gcd", path});
        if (code != c3d::kOpenOk) {
            for (const auto* r : {&measures, &normalized}) {
                // An open result of 1 gives status 11 and 2 gives 12, which keeps these clear of
                // the statuses 2, 3 and 4 used for usage, refusal and cancel.
                EXPECT_EQ(r->status, 10 + code) << shared;
            }
            for (const auto* r : {&measures, &normalized, &gcd})
                EXPECT_EQ(r->err, path + ": " + c3d::OpenResultMessage(code) + "\n") << shared;
            EXPECT_EQ(gcd.status, 10 + code) << shared;
            continue;
        }
        const int strides = trial.Trial().Events.ValidStrideCount;
        EXPECT_EQ(measures.status, strides > 0 ? 0 : 3) << shared;
        // 14 lines for each stride and one at the end. The formula also holds without strides: one
        // line is left, the empty one, although the status is 3.
        EXPECT_EQ(std::count(measures.out.begin(), measures.out.end(), '\n'), 14 * strides + 1) << shared;
        const bool label = trial.PointLabelExists("LTOE");
        // Needs both the label and a stride; if either is lacking, the status is 3.
        EXPECT_EQ(normalized.status, label && strides > 0 ? 0 : 3) << shared;
        EXPECT_EQ(gcd.status, strides > 0 ? 0 : 3) << shared;
        // One "Output:" line for each stride and "Done."; a refused trial prints nothing at all on
        // stdout, unlike measures.
        EXPECT_EQ(std::count(gcd.out.begin(), gcd.out.end(), '\n'), strides > 0 ? strides + 1 : 0) << shared;
        for (const c3d::ValidStride& s : trial.Trial().Events.ValidStrides)
            CheckGcdLayout(gait::GcdFileName(path, s.Side, s.Number));
    }
}

}  // namespace
