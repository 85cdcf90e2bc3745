#include "app/window/CommandLine.h"

namespace app {

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        if (&argument != &arguments.front()) joined += ' ';
        joined += argument;
    }
    return joined;
}

std::string DropEnclosingQuotes(std::string s) {
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

}  // namespace app
