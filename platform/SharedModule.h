#pragma once
// Code loaded while the program runs: a module that pulls in libraries the
// program's other work never needs (so that they cost its start-up nothing).
#include <string>

namespace platform {

// The address of the function NAME of the module file at path, loading the
// module on first use and keeping it to the end of the process. nullptr, with
// the loader's reason, when the file or the function is missing.
void* ModuleFunction(const std::string& path, const char* name, std::string& reason);

}  // namespace platform
