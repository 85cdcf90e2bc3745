#pragma once
// Fields of CSV tables (RFC 4180): comma separated, LF line ends, UTF-8
// text, numbers with a period whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

inline constexpr char kCsvLineEnd = '\n';

// The field quoted, its quotes doubled, when it holds a comma, a quote, CR or
// LF; else as it stands.
void AppendCsvField(std::string& row, std::string_view field);
// The shortest text that reads back as the same single-precision value
// ("0.1", "1e-07", "-3.4028235e+38"; "inf" and "nan" for the others).
void AppendCsvNumber(std::string& row, float value);
void AppendCsvWhole(std::string& row, int64_t value);
// UTF-8 text as it stands; any other bytes read as Latin-1 and converted.
std::string Utf8Text(std::string_view bytes);
// Every byte read as Latin-1 and converted to UTF-8.
std::string Latin1Utf8(std::string_view bytes);

}  // namespace text
