// --events and --markers on the command line: the default rule's bytes on
// every public file, the other rules' reports and tables, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tools/sample/WalkingTrial.h"

namespace {

using testsupport::RunCli;

// Runs four commands on each public file with and without the option, and wants the two runs to be
// equal in status, stdout and stderr.
TEST(CliEvents, NamingTheDefaultRuleChangesNoByte) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const std::string& path : testsupport::SharedDataFiles()) {
        const std::vector<std::vector<std::string>> commands = {
            {"events", path}, {"measures", path}, {"csv", "events", path}, {"csv", "measures", path}};
        // Taken by value, because the option is inserted into the list after the plain run.
        for (std::vector<std::string> command : commands) {
            const auto plain = RunCli(command);
            // The option goes right behind the command name. For csv that puts it in front of the
            // table name, as in "csv --events standard events FILE", so the table must be found
            // behind an option too.
            command.insert(command.begin() + 1, {"--events", "standard"});
            const auto named = RunCli(command);
            // Compared with the plain run and not with 0: a file that is refused must be refused
            // in the same way.
            EXPECT_EQ(named.status, plain.status) << path << " " << command[0];
            EXPECT_EQ(named.out, plain.out) << path << " " << command[0];
            EXPECT_EQ(named.err, plain.err) << path << " " << command[0];
        }
    }
}

TEST(CliEvents, TheHeaderEventTrialGainsItsStridesUnderAny) {
    KELVANE_NEEDS_SHARED_DATA();
    std::string path;
    for (const std::string& p : testsupport::SharedDataFiles())
        if (p.ends_with("c3dorg18_bad_parameter_section.c3d")) path = p;
    // The folder of public files can be present without this one file, and then there is nothing
    // to test.
    if (path.empty()) GTEST_SKIP() << "the public C3D files are not beside the project";
    const auto report = RunCli({"events", "--events", "any", path});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out.rfind("Events by the writers' conventions: 7 of 7 records (header events 7)\r\n", 0), 0u)
        << report.out;
    EXPECT_NE(report.out.find("ValidStrideCount:      2\r\n"), std::string::npos);
    // Here the option stands behind the file, while the events run above has it in front; both
    // places must work.
    const auto measures = RunCli({"measures", path, "--events", "any"});
    EXPECT_EQ(measures.status, 0) << measures.err;
    // The contrast that gives the test its point: by the default rule the same file ends with
    // status 3, so the strides come from the rule "any".
    EXPECT_EQ(RunCli({"measures", path}).status, 3);
}

TEST(CliEvents, FoundEventsAsATableToReview) {
    const testsupport::TempDir dir;
    // The trial is generated, so this test runs without the public files.
    const std::string walk = dir.Write("walk.c3d", samplegen::MakeWalkingTrial({}).Build());
    const auto table = RunCli({"events", "--events", "found", walk, "--csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(table.out.rfind("file,side,type,time,frame,source\n", 0), 0u) << table.out.substr(0, 80);
    EXPECT_NE(table.out.find(",Left,Foot Strike,"), std::string::npos);
    // The line end in the searched text shows that the source is the last column. Events from
    // markers and from a force plate both have to occur in the one trial.
    EXPECT_NE(table.out.find(",markers\n"), std::string::npos);
    EXPECT_NE(table.out.find(",force plate 1\n"), std::string::npos);
    // The same rows as the csv command's table.
    EXPECT_EQ(RunCli({"csv", "events", "--events", "found", walk}).out, table.out);
    // Without a rule the table is the stored events' as before.
    EXPECT_EQ(RunCli({"events", walk, "--csv"}).out.rfind("file,side,type,time,frame\n", 0), 0u);

    const auto report = RunCli({"events", walk, "--events", "found"});
    EXPECT_EQ(report.out.rfind("Events found from markers and force plates: ", 0), 0u) << report.out.substr(0, 80);
    // With points, --events also works as a bare flag. When another option follows it, as in the
    // comparison below, it takes no value, and the later "--events found" still sets the rule. The
    // last check shows that the rule does change the report.
    const auto tagged = RunCli({"points", walk, "LHEE", "--events", "found"});
    EXPECT_EQ(tagged.status, 0);
    EXPECT_EQ(tagged.out, RunCli({"points", walk, "LHEE", "--events", "--events", "found"}).out);
    EXPECT_NE(tagged.out, RunCli({"points", walk, "LHEE", "--events"}).out);
}

TEST(CliEvents, NothingToFindEventsFromIsStatus3) {
    const testsupport::TempDir dir;
    // This trial stores events but lacks the heel and toe markers that the rule "found" asks for.
    const std::string trial = dir.Write("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    const auto report = RunCli({"events", "--events", "found", trial});
    EXPECT_EQ(report.status, 3);
    EXPECT_NE(report.err.find("no heel and toe markers"), std::string::npos) << report.err;
    EXPECT_EQ(RunCli({"measures", "--events", "found", trial}).status, 3);
    // The stored events do give strides, so the refusals above come from the rule and not from the
    // trial.
    EXPECT_EQ(RunCli({"measures", trial}).status, 0);
}

TEST(CliEvents, UsageErrors) {
    const testsupport::TempDir dir;
    const std::string trial = dir.Write("walk.c3d", testsupport::LongWalk({}).Build());
    // In turn: a rule that does not exist, a marker list of two names, --markers at the end with
    // no value behind it, and a command that does not take --events.
    const std::vector<std::vector<std::string>> cases = {
        {"measures", "--events", "some", trial},
        {"measures", "--events", "found", "--markers", "LHEE,RHEE", trial},
        {"measures", "--events", "found", trial, "--markers"},
        {"header", "--events", "any", trial},
    };
    for (const auto& args : cases) EXPECT_EQ(RunCli(args).status, 2) << args[1] << " " << args[2];
}

}  // namespace
