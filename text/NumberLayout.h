#pragma once
// The inside of the number texts, open to their tests and fuzz input. Each
// step has a fast road for the usual values and a general one that serves
// every value; both must give the same result, so each is reachable by name.
// Reports use text/NumberText.h only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// A value taken to 7 significant digits: digits[0] is the digit at 10^exponent.
struct SevenDigits {
    bool negative = false;
    bool zero = true;
    int exponent = 0;
    char digits[7] = {'0', '0', '0', '0', '0', '0', '0'};
    std::uint32_t whole = 0;  // the seven digits as one number
};

// The exact value rounded to 7 digits, a true tie to even. The fast road sets
// whole and exponent in integer arithmetic, and returns false, leaving s as it
// was, outside 2^-33 <= magnitude < 2^63. The general road serves any finite
// magnitude above zero and sets the digits too.
bool RoundSevenDigitsFast(double magnitude, SevenDigits& s);
void RoundSevenDigitsGeneral(double magnitude, SevenDigits& s);
// The digit characters of s.whole.
void SpellSevenDigits(SevenDigits& s);

// A pattern cut into runs of literal text, integer slots, the point and
// decimal slots ("0" and "#" are slots; the first "." is the point).
struct PatternRun {
    enum class Kind : unsigned char { Literal, Integer, Point, Decimal };
    Kind kind;
    int first;   // offset in the pattern, or index of the run's first slot
    int length;  // characters or slots
};

struct CompiledPattern {
    std::string text;
    std::vector<PatternRun> runs;
    int integerSlots = 0;
    int minIntegerDigits = 0;  // slots from the first integer "0" on
    int maxDecimals = 0;
    int minDecimals = 0;  // decimals up to the last "0" after the point
    // The sign and the integer digits beyond the slots go before this run: the
    // first integer run, else the point, else the end.
    std::size_t leadingRun = 0;
    // Only slots and the point: the text follows from the digit counts alone.
    bool plain = false;
};

CompiledPattern CompilePattern(std::string_view pattern);

// The layout of a finite value by a pattern, appended to out. The plain road
// works in integer arithmetic and returns false, leaving out as it was, for a
// pattern that is not plain or has more than 40 slots, or a value whose units
// of the last decimal need more than 64 bits. The general road lays out any
// pattern.
bool AppendPlainLayout(std::string& out, double value, const CompiledPattern& c, char decimalSeparator);
void AppendGeneralLayout(std::string& out, double value, const CompiledPattern& c, char decimalSeparator);

}  // namespace text
