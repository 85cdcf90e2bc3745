// kelvane-cli --version: the project version on one line, nothing else.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/cli/CliRun.h"
#include "text/Version.h"

namespace {

TEST(CliVersion, PrintsTheProjectVersion) {
    const auto r = testsupport::RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("kelvane-cli ") + text::kProgramVersion + "\n");
    const std::string_view version = text::kProgramVersion;
    // The version must be digits and dots with at least one dot inside: "1.2" passes, while "12",
    // "1." and "v1.2" fail.
    EXPECT_TRUE(!version.empty() && version.find_first_not_of("0123456789.") == std::string_view::npos &&
                version.find('.') != std::string_view::npos && version.front() != '.' && version.back() != '.')
        << version;
    EXPECT_EQ(r.err, "");
    // A further argument after --version is refused with exit status 2 rather than ignored.
    EXPECT_EQ(testsupport::RunCli({"--version", "extra"}).status, 2);
}

}  // namespace
