#pragma once
// Whole numbers of the reports in the patterns "00", "000", "0000": at least
// minDigits digits, zero-filled on the left, a minus sign in front. Counters
// and frame numbers are laid out exactly; the 7-significant-digit rule of
// PatternText belongs to singles, and would misprint a count of 10,000,000 or
// more (12345678 as 12345680).
#include <string>

namespace text {

void AppendWholeText(std::string& out, long long value, int minDigits);
std::string WholeText(long long value, int minDigits);

}  // namespace text
