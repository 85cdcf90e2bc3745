// Stands in for the window program in the start-up tests: runs the start-up
// check and reports on standard output, one line each, the messages it showed
// and whether the start went on.
#include <unistd.h>

#include <string>

#include "platform/ProgramFile.h"
#include "startup/modAllPurpose.h"

int main() {
    // Named before the check: a repair copy is deleted while it ends.
    const std::string name = startup::MakeStartupPaths(platform::ProgramFilePath()).programName;
    std::string report;
    const bool goOn = startup::CheckDependencies(
        [&](std::string_view message) { report += name + ": message: " + std::string(message) + "\n"; });
    report += name + (goOn ? ": go on\n" : ": end\n");
    // One write, so that lines of processes sharing the pipe never interleave.
    return ::write(STDOUT_FILENO, report.data(), report.size()) == static_cast<ssize_t>(report.size()) && goOn ? 0 : 1;
}
