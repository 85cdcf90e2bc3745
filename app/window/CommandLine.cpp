/*
 * Strips the quotes around a path; a lone quote becomes empty.
 */
#include "app/window/CommandLine.h"

namespace app {

std::string DropEnclosingQuotes(std::string s) {
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

}  // namespace app
