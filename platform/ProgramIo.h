#pragma once
// The program's arguments and standard streams as the platform hands them
// over, made alike: UTF-8 arguments, and streams that carry exactly the bytes
// written (no line-end translation).
#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and standard error carry bytes unchanged from now on.
void UseBinaryStandardStreams();

}  // namespace platform
