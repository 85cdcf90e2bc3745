#pragma once
// The window takes its whole command line as one path.
#include <string>
#include <vector>

namespace app {

// The arguments joined by single blanks.
std::string JoinArguments(const std::vector<std::string>& arguments);
// One leading and then one trailing double quote dropped, the rest kept as is.
std::string DropEnclosingQuotes(std::string s);

}  // namespace app
