#pragma once
// The window takes its whole command line (platform::RawCommandLine) as one path.
#include <string>

namespace app {

// One leading and then one trailing double quote dropped, the rest kept as is.
std::string DropEnclosingQuotes(std::string s);

}  // namespace app
