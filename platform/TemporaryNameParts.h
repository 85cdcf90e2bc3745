#pragma once
// The part that every system's temporary names share (platform-internal).
#include <algorithm>
#include <string_view>

namespace platform {

// Digits, a hyphen, digits: the process id and the attempt of a temporary name.
inline bool IsProcessAndAttempt(std::string_view text) {
    const std::size_t hyphen = text.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return hyphen != std::string_view::npos && digits(text.substr(0, hyphen)) && digits(text.substr(hyphen + 1));
}

}  // namespace platform
