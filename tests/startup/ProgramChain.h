#pragma once
// Runs a program file as a real process and waits for it and for every
// process it starts in turn: they all inherit its standard output, a pipe that
// reaches its end only when the last of them has ended.
#include <string>
#include <vector>

namespace startuptest {

struct ChainResult {
    std::vector<std::string> lines;  // standard output of the whole chain, sorted
    bool ended = false;              // false when the chain was still running at the safety limit
    int firstExitStatus = -1;        // exit status of the first process, -1 when it did not exit normally
};

// The test's own KELVANE_ settings are dropped; the waits are shortened, and
// extraEnvironment (NAME=VALUE) is added. asUnprivileged runs the first
// process as the user nobody; arguments follow the program's name. A chain
// still running at the safety limit is killed.
ChainResult RunProgramChain(const std::string& program, const std::vector<std::string>& extraEnvironment,
                            bool asUnprivileged = false, const std::vector<std::string>& arguments = {});

}  // namespace startuptest
