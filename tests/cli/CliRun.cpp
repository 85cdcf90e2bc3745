#include "tests/cli/CliRun.h"

#include <cstdio>

#include "cli/CliCommon.h"

namespace testsupport {

namespace {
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
    cli::Io io{std::tmpfile(), std::tmpfile(), std::tmpfile(), terminal.answersOnIn, terminal.progressOnErr};
    std::fputs(terminal.typed.c_str(), io.in);
    std::rewind(io.in);
    CliResult result;
    result.status = cli::Dispatch(args, io);
    result.out = Drain(io.out);
    result.err = Drain(io.err);
    std::fclose(io.in);
    return result;
}

}  // namespace testsupport
