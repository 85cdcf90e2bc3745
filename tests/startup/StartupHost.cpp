// Stands in for the window program in the start-up tests: runs the start-up
// check and reports on standard output, one line each, the messages it showed
// and whether the start went on.
#include <cstdio>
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
    // One write from the full buffer, so that lines of processes sharing the
    // pipe never interleave.
    const bool written =
        std::fwrite(report.data(), 1, report.size(), stdout) == report.size() && std::fflush(stdout) == 0;
    return written && goOn ? 0 : 1;
}
