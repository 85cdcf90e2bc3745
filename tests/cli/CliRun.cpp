/*
 * Runs the command line inside the test process, with files in a temporary folder standing in for
 * its three streams. The typed answers are written before the command starts, and both outputs are
 * read back in full once it returns.
 */
#include "tests/cli/CliRun.h"

#include <cstdio>
#include <stdexcept>

#include "cli/CliCommon.h"

namespace testsupport {

std::FILE* OpenStream(const TempDir& dir, const char* name) {
    std::FILE* stream = std::fopen((dir.Path() / name).string().c_str(), "w+b");
    if (!stream) throw std::runtime_error("cannot make the stream " + std::string(name));
    return stream;
}

namespace {
// Rewinds first, as the command left the position at the end, and closes the stream, so it can be
// used once.
std::string Drain(std::FILE* stream) {
    std::string bytes;
    std::rewind(stream);
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) bytes.append(buffer, n);
    std::fclose(stream);
    return bytes;
}
}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const CliTerminal& terminal) {
    const TempDir dir;
    cli::Io io;
    io.out = OpenStream(dir, "out");
    io.err = OpenStream(dir, "err");
    io.in = OpenStream(dir, "in");
    io.askOnIn = terminal.answersOnIn;
    io.progressOnErr = terminal.progressOnErr;
    io.decimalSeparator = terminal.decimalSeparator;
    std::fputs(terminal.typed.c_str(), io.in);
    // Back to the start, or the command would read from behind the typed answers.
    std::rewind(io.in);
    CliResult result;
    result.status = cli::Dispatch(args, io);
    result.out = Drain(io.out);
    result.err = Drain(io.err);
    std::fclose(io.in);
    return result;
}

}  // namespace testsupport
