// kelvane-cli --version: the project version on one line, nothing else.
#include <gtest/gtest.h>

#include <regex>

#include "tests/cli/CliRun.h"
#include "text/Version.h"

namespace {

TEST(CliVersion, PrintsTheProjectVersion) {
    const auto r = testsupport::RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("kelvane-cli ") + text::kProgramVersion + "\n");
    EXPECT_TRUE(std::regex_match(text::kProgramVersion, std::regex(R"(\d+\.\d+(\.\d+)*)"))) << text::kProgramVersion;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(testsupport::RunCli({"--version", "extra"}).status, 2);
}

}  // namespace
