// The conventions every command keeps: help on stdout, an unknown command
// named with the usage, the catalogue's reports as commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/reports/ReportCatalogue.h"
#include "cli/CliCommon.h"
#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"

namespace {

using testsupport::RunCli;

// Both spellings of the flag must give the same kind of answer with no command named. The checks
// of the form rfind(text, 0) == 0 are prefix tests: with start position 0 the search can match
// only at the first byte. The loop then wants each command of AllCommands() on a line of its own,
// two blanks in, with its name, one blank and its usage, so a new command or another layout of the
// list shows up here.
TEST(CliConventions, HelpGoesToStdoutWithStatus0) {
    for (const char* flag : {"--help", "-h"}) {
        const auto r = RunCli({flag});
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        EXPECT_EQ(r.out.rfind("Usage: kelvane-cli COMMAND ARGUMENTS\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("Exit status:\n"), std::string::npos);
        for (const cli::Command& c : cli::AllCommands())
            EXPECT_NE(r.out.find("\n  " + std::string(c.name) + " " + std::string(c.usage)), std::string::npos)
                << c.name;
    }
    // The second argument list names x.c3d, which this test never writes. Status 0 with an empty
    // stderr therefore also shows that help is printed without the file being opened.
    for (const cli::Command& c : cli::AllCommands()) {
        const std::string name(c.name);
        // The flag wins over missing or extra arguments.
        for (const std::vector<std::string>& args : {std::vector<std::string>{name, "--help"}, {name, "x.c3d", "-h"}}) {
            const auto r = RunCli(args);
            EXPECT_EQ(r.status, 0) << name;
            EXPECT_EQ(r.err, "") << name;
            EXPECT_EQ(r.out.rfind("Usage: kelvane-cli " + name + " " + std::string(c.usage) + "\n\n", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("Exit status:\n"), std::string::npos) << name;
        }
    }
}

TEST(CliConventions, UnknownCommandIsNamedWithTheUsage) {
    const auto r = RunCli({"nosuch", "walk.c3d"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("unknown command 'nosuch'\nUsage: kelvane-cli", 0), 0u) << r.err;
    // A name a letter or two from a command's is taken for a slip.
    for (const auto& [typed, meant] : {std::pair{"measure", "measures"}, std::pair{"heder", "header"},
                                       std::pair{"lables", "labels"}, std::pair{"-events", "events"}}) {
        // Only the first line is pinned, up to its line end. "-events" starts with a dash, yet in
        // the command's place it counts as a mistyped name and not as an option.
        const auto slip = RunCli({typed, "walk.c3d"});
        EXPECT_EQ(slip.status, 2);
        EXPECT_EQ(slip.err.rfind(std::string("unknown command '") + typed + "' (did you mean '" + meant + "'?)\n", 0),
                  0u)
            << slip.err;
    }
}

TEST(CliConventions, AUsageErrorSaysWhatIsWrongAndShowsTheCommandsOwnUsage) {
    // Each row's args[0] must be a real command, because the loop looks up that command's usage;
    // problem is the text between "COMMAND: " and the line end.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"measures", "--bogus", "walk.c3d"}, "unknown option '--bogus'"},
        {{"measures"}, "no FILE or FOLDER given"},
        {{"normalized", "walk.c3d"}, "missing LABEL"},
        {{"csv", "bogus", "walk.c3d"}, "no table 'bogus' (points, analog, measures, normalized, events, gps)"},
        {{"csv", "normalized", "walk.c3d"}, "csv normalized needs --label L"},
        {{"csv", "points", "walk.c3d", "--label"}, "--label needs a value"},
        {{"gcd", "-j", "0", "walk.c3d"}, "-j takes a whole number above 0, not '0'"},
        {{"gcd", "-jx", "walk.c3d"}, "-j takes a whole number above 0, not 'x'"},
        {{"gcd", "--shard", "4/3", "walk.c3d"}, "--shard takes K/N with K from 0 to N-1 or from 1 to N, not '4/3'"},
        {{"points", "walk.c3d"}, "missing LABEL"},
        {{"param", "walk.c3d"}, "missing GROUP PARAM"},
        {{"labels"}, "missing FILE"},
        {{"labels", "walk.c3d", "x"}, "unexpected argument 'x'"},
    };
    for (const auto& k : cases) {
        // begin and end come from separate calls, so the search relies on AllCommands() giving the
        // same container at each call.
        const auto command = std::find_if(cli::AllCommands().begin(), cli::AllCommands().end(),
                                          [&](const cli::Command& c) { return c.name == k.args[0]; });
        // Must stop the test here: command is dereferenced below to build the expected text.
        ASSERT_NE(command, cli::AllCommands().end()) << k.args[0];
        const auto r = RunCli(k.args);
        EXPECT_EQ(r.status, 2) << k.problem;
        EXPECT_EQ(r.out, "");
        // The whole of stderr is compared, so nothing may come before or after these three lines.
        // For {"labels"} they are "kelvane-cli labels: missing FILE", the usage line of labels and
        // the hint at --help.
        EXPECT_EQ(r.err, "kelvane-cli " + k.args[0] + ": " + k.problem + "\nUsage: kelvane-cli " + k.args[0] + " " +
                             std::string(command->usage) + "\n(kelvane-cli " + k.args[0] + " --help tells more)\n");
    }
}

TEST(CliConventions, AFolderGivenForOneFileIsNamedAsAFolder) {
    testsupport::TempDir dir;
    const std::string folder = dir.Path().string();
    // The command line itself is well formed, so this is no usage error with status 2. The status
    // is 11, the one a file that cannot be opened gives.
    const auto r = RunCli({"labels", folder});
    EXPECT_EQ(r.status, 11);
    EXPECT_EQ(r.err, folder + ": is a folder: this command reads one C3D file\n");
}

}  // namespace

namespace {

// The window and the command line run the same catalogue: each report is one
// command of that name and summary, whose usage names its inputs, and whose
// refusal reaches stderr with status 3 while stdout stays empty.
TEST(CliConventions, EveryCatalogueReportIsACommandThatRefusesAsTheCatalogueSays) {
    const testsupport::TempDir dir;
    const std::string file = dir.Write("still.c3d", testsupport::AnalogTrial().Build());
    std::set<std::string_view> names;
    for (const app::ReportEntry& report : app::ReportCatalogue()) {
        SCOPED_TRACE(std::string(report.name));
        // insert() reports false in second when the name is already in the set, which is how a
        // duplicate in the catalogue is noticed.
        EXPECT_TRUE(names.insert(report.name).second) << "one report of each name";
        // Stays null when no command bears the report's name; the assertion after the loop then
        // ends the test before the pointer is used.
        const cli::Command* command = nullptr;
        for (const cli::Command& c : cli::AllCommands())
            if (c.name == report.name) command = &c;
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->summary, report.summary);
        // Two truths are compared: the usage mentions LABEL exactly when the report's last input
        // is PointLabel or a later value of ReportInput. The check thus depends on the order of
        // that enum and on a label being the last input. The test for empty must come first, since
        // back() on an empty list is undefined.
        EXPECT_EQ(command->usage.find("LABEL") != std::string_view::npos,
                  !report.inputs.empty() && report.inputs.back() >= app::ReportInput::PointLabel);
        // Every input given a name the trial does not hold.
        std::vector<std::string> args = {std::string(report.name), file};
        // The inputs follow the file as positional arguments, one for each, so the command gets
        // the number it asks for and fails on the names rather than on its usage.
        for (std::size_t i = 0; i < report.inputs.size(); ++i) args.push_back("NOPE");
        app::ReportInputs nothing{"NOPE", "NOPE", "NOPE", false};
        c3d::modKelvane trial;
        // The trial is opened here as well, since the catalogue's own functions need an open trial
        // to say what the command should print.
        ASSERT_EQ(trial.OpenC3dFile(file), c3d::kOpenOk);
        const std::string refusal = report.refusal(trial, nothing);
        // A shortfall is asked for only when there is no refusal, so at most one of the two texts
        // is set, and that one is expected on stderr.
        const std::string lack = refusal.empty() ? report.shortfall(trial, nothing) : "";
        const testsupport::CliResult run = testsupport::RunCli(args);
        // With neither text the command has to succeed, and the checks for a refused run below do
        // not apply.
        if (refusal.empty() && lack.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find(refusal.empty() ? lack : refusal), std::string::npos) << run.err;
        // An empty stdout is required only of an outright refusal by a report that does not read
        // strides. Others may print and still end with status 3: measures on a trial without
        // strides prints one empty line.
        if (!refusal.empty() && !report.readsStrides) {
            EXPECT_EQ(run.out, "");
        }
    }
    // Duplicates collapse in the set, so the count matches only if the catalogue holds
    // kReportCount different names.
    EXPECT_EQ(names.size(), app::kReportCount);
}

}  // namespace
