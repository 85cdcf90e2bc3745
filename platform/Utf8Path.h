#pragma once
// A UTF-8 path as the standard library's path type: on Windows a plain
// string would be read in the system's 8-bit code page instead.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The path's text back in UTF-8.
inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace platform
