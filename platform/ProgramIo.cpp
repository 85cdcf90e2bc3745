#include "platform/ProgramIo.h"

#include <unistd.h>

namespace platform {

// POSIX hands over the argument bytes as they are, and its streams never
// translate line ends.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::string NameArgument(const std::string& argument) { return argument; }

std::string RawCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
    return line;
}

void UseBinaryStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace platform
