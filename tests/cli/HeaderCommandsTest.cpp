// kelvane-cli header and param-header: report bytes, usage and refusals.
#include <gtest/gtest.h>

#include "app/reports/HeaderReports.h"
#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::RunCli;

// Opens the same file directly and runs the report writers on it, so the command is held byte for
// byte to what those writers produce, not to a copied text.
TEST(CliHeader, PrintsTheReportBytes) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("walk.c3d", testsupport::SmallTrial().Build());
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(path), c3d::kOpenOk);
    text::StringSink header, start;
    app::WriteHeaderInfo(trial, header);
    app::WriteParameterHeader(trial.ReadParamSectionHeader(), start);

    const auto h = RunCli({"header", path});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, header.Text());
    EXPECT_EQ(h.err, "");
    const auto p = RunCli({"param-header", path});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, start.Text());
}

TEST(CliHeader, UsageErrorsAndRefusals) {
    testsupport::TempDir dir;
    // The cases are no command, an unknown command, no path and one path too many. No a.c3d or
    // b.c3d is written, yet the status is 2 and not an open failure's 11, so the arguments must be
    // counted before a file is opened.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"nosuch"}, {"header"}, {"header", "a.c3d", "b.c3d"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: kelvane-cli"), std::string::npos);
    }
    const std::string none = (dir.Path() / "none.c3d").string();
    const auto missing = RunCli({"header", none});
    // An open failure ends with 10 plus the open result, so the missing file's 11 means result 1
    // and the empty file's 12 means result 2.
    EXPECT_EQ(missing.status, 11);
    EXPECT_EQ(missing.err, none + ": File open error while attempting to open C3D file.\n");
    EXPECT_EQ(missing.out, "");
    const std::string empty = dir.Write("empty.c3d", std::string());
    const auto refused = RunCli({"param-header", empty});
    EXPECT_EQ(refused.status, 12);
    EXPECT_EQ(refused.err, empty + ": Not a valid C3D file.  The file key value was not found.\n");
}

TEST(CliHeader, EveryPublicFileGivesItsReportOrRefusal) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        // Opening the file here first tells which outcome both commands owe: a report with status
        // 0, or the message of this code on stderr.
        const c3d::OpenResult code = trial.OpenC3dFile(path);
        for (const char* command : {"header", "param-header"}) {
            const auto r = RunCli({command, path});
            if (code == c3d::kOpenOk) {
                EXPECT_EQ(r.status, 0) << path;
                EXPECT_FALSE(r.out.empty()) << path;
            } else {
                EXPECT_EQ(r.status, 10 + code) << path;
                EXPECT_EQ(r.err, path + ": " + c3d::OpenResultMessage(code) + "\n") << path;
            }
        }
    }
}

}  // namespace
