/*
 * Holds the number formatting against printf and its quick routes against its general ones. The
 * first eight bytes of the input are the value and the rest choose a pattern. Infinities and NaNs
 * are dropped, and zero skips the digit check, whose printf side handles only magnitudes above
 * zero. Every other value goes through both checks.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/FuzzOneInput.h"
#include "text/NumberLayout.h"
#include "text/NumberText.h"

namespace fuzz {

namespace {

// printf's "%.6e" of a magnitude above zero, "d.dddddde+XX": glibc rounds the
// exact value, true ties to even.
text::SevenDigits PrintfSevenDigits(double magnitude) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", magnitude);
    text::SevenDigits s;
    s.zero = false;
    s.digits[0] = buf[0];
    // Skips the point at index 1. For 1234.5678 the text is "1.234568e+03": the digits become
    // 1234568, and the exponent, read from its sign at index 9, is 3.
    for (int i = 1; i < 7; ++i) s.digits[i] = buf[i + 1];
    for (char d : s.digits) s.whole = s.whole * 10 + static_cast<std::uint32_t>(d - '0');
    s.exponent = std::atoi(buf + 9);
    return s;
}

bool Same(const text::SevenDigits& a, const text::SevenDigits& b) {
    return a.whole == b.whole && a.exponent == b.exponent && std::memcmp(a.digits, b.digits, 7) == 0;
}

// The value a 7-digit text stands for, against printf's.
bool ShowsPrintfDigits(const std::string& shown, double value) {
    // Both texts are compared as parsed numbers, so "1500" agrees with "1.500000e+03".
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", value);
    return std::strtod(shown.c_str(), nullptr) == std::strtod(buf, nullptr);
}

// Bytes become slots, points and now and then a literal, so that plain
// patterns come often.
std::string PatternOf(const uint8_t* bytes, std::size_t size) {
    std::string pattern;
    // For example, the bytes 0, 2, 1 and 0xF5 give "0.# ".
    for (std::size_t i = 0; i < size && i < 24; ++i) pattern += bytes[i] >= 0xF0 ? ' ' : "0#."[bytes[i] % 3];
    return pattern;
}

void CheckSevenDigits(double value) {
    const double magnitude = std::fabs(value);
    text::SevenDigits general;
    text::RoundSevenDigitsGeneral(magnitude, general);
    Require(Same(general, PrintfSevenDigits(magnitude)), "the general rounding gives printf's 7 digits");
    // The fast rounding may decline a value, which is no failure.
    if (text::SevenDigits fast; text::RoundSevenDigitsFast(magnitude, fast)) {
        text::SpellSevenDigits(fast);
        Require(Same(fast, general), "the fast rounding gives the general one's 7 digits");
    }
    // The smallest double is about 4.9e-324, so its seventh digit is the 330th decimal; the 341
    // places here reach it.
    static const std::string kEveryDigit = "0.0" + std::string(340, '#');
    Require(ShowsPrintfDigits(text::PatternText(value, kEveryDigit, '.'), value),
            "a pattern with every decimal shows printf's 7 digits");
    // Narrowing can overflow or vanish, as with 1e300 or 1e-60, and such values are skipped. The
    // rest are compared with the single itself, since narrowing changes the value.
    const auto single = static_cast<float>(value);
    if (std::isfinite(single) && single != 0.0f)
        Require(ShowsPrintfDigits(text::SingleText(single, '.'), static_cast<double>(single)),
                "the general form of a single shows printf's 7 digits");
}

void CheckLayouts(double value, const std::string& pattern) {
    const text::CompiledPattern compiled = text::CompilePattern(pattern);
    std::string general;
    text::AppendGeneralLayout(general, value, compiled, ',');
    // The plain layout may decline too; the general one is the reference for all the routes here.
    if (std::string plain; text::AppendPlainLayout(plain, value, compiled, ','))
        Require(plain == general, "the plain layout gives the general one's text");
    Require(text::PatternText(value, pattern, ',') == general, "a pattern text is its layout");
    Require(text::NumberPattern(pattern).Text(value, ',') == general, "a prepared pattern gives the same text");
}

}  // namespace

void FuzzNumberText(const uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return;
    double value;
    // Copied because the input bytes need not be aligned for a double.
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return;
    if (value != 0.0) CheckSevenDigits(value);
    CheckLayouts(value, PatternOf(data + sizeof value, size - sizeof value));
}

}  // namespace fuzz
