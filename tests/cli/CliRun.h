#pragma once
// Runs kelvane-cli in process and captures its stdout and stderr bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace testsupport {

// A read-write stream on a new file in the folder. (The C library's temporary
// files of Windows go to the drive's root, under names parallel tests share.)
std::FILE* OpenStream(const TempDir& dir, const char* name);

struct CliResult {
    int status = 0;
    std::string out;
    std::string err;
};

CliResult RunCli(const std::vector<std::string>& args);

}  // namespace testsupport
