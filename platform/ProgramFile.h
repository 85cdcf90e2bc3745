#pragma once
// The running program's own file, starting another program file, and waits.
#include <string>
#include <vector>

#include "platform/PlatformNames.h"

namespace platform {

// Full path of the running program file (symbolic links resolved), or "".
std::string ProgramFilePath();

// Starts the program file as a new process without arguments, with this
// process's environment plus the given NAME=VALUE entries (which replace
// entries of the same name). Does not wait for it. True when it started.
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& extraEnvironment);

void SleepMilliseconds(long long milliseconds);

}  // namespace platform
