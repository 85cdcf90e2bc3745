/*
 * Trims, upper-cases and pads byte strings, in fresh copies except for TrimmedView, whose result
 * points into the caller's characters.
 */
#include "text/Strings.h"

namespace text {

std::string_view TrimmedView(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Some non-blank exists here, so the second search succeeds: for "  ab " the length is 3 - 2 +
    // 1 = 2.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string NameKey(std::string_view s) { return Upper(Trim(s)); }

std::string PadRight(std::string_view s, std::size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

}  // namespace text
