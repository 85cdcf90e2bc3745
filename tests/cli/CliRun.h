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

// What the run's stdin and stderr stand for: by default an empty input that
// is no terminal (no command waits for an answer) and an error stream that is
// none either; and the decimal separator the user's locale asks for.
struct CliTerminal {
    std::string typed;           // the answers typed on stdin
    bool answersOnIn = false;    // stdin is a terminal a person answers on
    bool progressOnErr = false;  // stderr is a terminal that shows progress
    char decimalSeparator = '.';
};

CliResult RunCli(const std::vector<std::string>& args, const CliTerminal& terminal = {});

}  // namespace testsupport
