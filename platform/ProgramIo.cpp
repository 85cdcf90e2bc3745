#include "platform/ProgramIo.h"

namespace platform {

// POSIX hands over the argument bytes as they are, and its streams never
// translate line ends.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void UseBinaryStandardStreams() {}

}  // namespace platform
