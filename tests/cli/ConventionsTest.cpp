// The conventions every command keeps: help on stdout, an unknown command
// named with the usage.
#include <gtest/gtest.h>

#include "cli/CliCommon.h"
#include "tests/cli/CliRun.h"

namespace {

using testsupport::RunCli;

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
}

}  // namespace
