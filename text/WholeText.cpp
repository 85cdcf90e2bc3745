/*
 * Turns a signed whole number into decimal text, with AppendWholeText doing the work on the
 * caller's string and WholeText on an empty one.
 */
#include "text/WholeText.h"

#include <charconv>

namespace text {

void AppendWholeText(std::string& out, long long value, int minDigits) {
    // Enough for the 20 digits of the largest 64-bit magnitude.
    char digits[24];
    // The magnitude as unsigned, so that the most negative value has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto count = static_cast<int>(end - digits);
    if (value < 0) out += '-';
    // The sign is not counted: -5 with minDigits 3 becomes -005.
    if (count < minDigits) out.append(static_cast<std::size_t>(minDigits - count), '0');
    out.append(digits, static_cast<std::size_t>(count));
}

std::string WholeText(long long value, int minDigits) {
    std::string out;
    AppendWholeText(out, value, minDigits);
    return out;
}

}  // namespace text
