#pragma once
// 8-bit text helpers. Text from C3D files and typed names are byte strings
// (Latin-1); only the ASCII letters change case and only blanks are trimmed.
#include <string>
#include <string_view>

namespace text {

std::string Trim(std::string_view s);
// The part of s without leading and trailing blanks.
std::string_view TrimmedView(std::string_view s);
std::string Upper(std::string_view s);
// Trimmed and upper-cased: the form in which names and labels are compared.
std::string NameKey(std::string_view s);
// Pads with blanks on the right to at least width characters.
std::string PadRight(std::string_view s, std::size_t width);

}  // namespace text
