#pragma once
// Runs kelvane-cli in process and captures its stdout and stderr bytes.
#include <string>
#include <vector>

namespace testsupport {

struct CliResult {
    int status = 0;
    std::string out;
    std::string err;
};

CliResult RunCli(const std::vector<std::string>& args);

}  // namespace testsupport
