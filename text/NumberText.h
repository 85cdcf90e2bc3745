#pragma once
// Number texts of the reports and GCD files.
//
// Every text starts from the value taken to 7 significant digits (a true tie
// on the exact binary value rounds half to even). The general form then drops
// trailing zeros; a pattern lays the 7-digit value out with its "0" (always
// shown) and "#" (dropped when a trailing zero) digits, rounding the last
// shown digit with halves away from zero. A value that shows as zero carries
// no minus sign.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace text {

// General form of a single: at most 7 significant digits, plain notation for
// decimal exponents -4..6, else d.ddddddE+XX (1E-05, 1.234568E+07).
std::string SingleText(float value, char decimalSeparator);

// Applies a pattern such as "00", "000", "00.00000", "###0.0000",
// "0.0#########", "#0.00" to the value. Digits beyond the integer slots go
// before the first one, after the minus sign; the separator is left out when
// no decimal is shown; characters other than "0", "#" and the first "." are
// copied as they stand ("  00" gives two blanks and two digits).
// Infinity and NaN give "Infinity", "-Infinity" and "NaN" in both forms.
std::string PatternText(double value, std::string_view pattern, char decimalSeparator);

// A pattern prepared once, for reports that lay out long series of values:
// the same text as PatternText, appended in place.
struct CompiledPattern;
class NumberPattern {
  public:
    explicit NumberPattern(std::string_view pattern);
    ~NumberPattern();
    NumberPattern(NumberPattern&&) noexcept;
    NumberPattern& operator=(NumberPattern&&) noexcept;
    void Append(std::string& out, double value, char decimalSeparator) const;
    std::string Text(double value, char decimalSeparator) const;

  private:
    std::unique_ptr<CompiledPattern> compiled_;
};

// " 0 50 FF": a blank and the upper-case hex code of every byte.
std::string HexDump(std::string_view bytes);

}  // namespace text
