#include "text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>

namespace text {
namespace {

// A value taken to 7 significant digits: digits[0] is the digit at 10^exponent.
// to_chars works on the exact binary value and breaks true ties to even, and
// unlike printf it ignores the locale.
struct SevenDigits {
  bool negative = false;
  bool zero = true;
  int exponent = 0;
  char digits[7] = {'0', '0', '0', '0', '0', '0', '0'};
};

SevenDigits ToSevenDigits(double value) {
  SevenDigits s;
  s.negative = std::signbit(value);
  if (value == 0.0) return s;
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, 6).ptr;
  // buf holds "d.dddddde[+-]xx".
  s.zero = false;
  s.digits[0] = buf[0];
  for (int i = 1; i < 7; ++i) s.digits[i] = buf[i + 1];
  std::from_chars(buf + 10, end, s.exponent);  // from_chars rejects a '+' sign
  if (buf[9] == '-') s.exponent = -s.exponent;
  return s;
}

// Infinity and NaN have no digits; both kinds of text show them alike.
bool NonFinite(double value, std::string& out) {
  if (std::isnan(value)) {
    out = "NaN";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  char buf[8];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, magnitude).ptr);
}

// The parts of a pattern that decide the digits; other characters are copied.
struct PatternShape {
  int integerSlots = 0;     // "0" and "#" before the point
  int minIntegerDigits = 0; // slots from the first integer "0" on
  bool hasPoint = false;
  int maxDecimals = 0;      // "0" and "#" after the point
  int minDecimals = 0;      // decimals up to the last "0" after the point
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape shape;
  bool zeroSeen = false;
  for (char c : pattern) {
    if (c == '.' && !shape.hasPoint) {
      shape.hasPoint = true;
    } else if (c == '0' || c == '#') {
      if (shape.hasPoint) {
        ++shape.maxDecimals;
        if (c == '0') shape.minDecimals = shape.maxDecimals;
      } else {
        ++shape.integerSlots;
        zeroSeen = zeroSeen || c == '0';
        if (zeroSeen) ++shape.minIntegerDigits;
      }
    }
  }
  return shape;
}

// The 7-digit value rounded, halves away from zero, at the last decimal of
// the pattern: `count` digits starting at place 10^top, zeros below them.
struct FixedDigits {
  int top = 0;
  int count = 0;  // 0 when the value shows as zero
  char digits[8] = {};

  char At(int place) const {
    const int i = top - place;
    return i >= 0 && i < count ? digits[i] : '0';
  }
  int IntegerDigits() const { return count > 0 && top >= 0 ? top + 1 : 0; }
};

FixedDigits RoundAt(const SevenDigits& s, int decimals) {
  FixedDigits f;
  if (s.zero) return f;
  const int keep = s.exponent + 1 + decimals;  // digits at places >= 10^-decimals
  if (keep < 0) return f;
  f.top = s.exponent;
  if (keep >= 7) {
    f.count = 7;
    for (int i = 0; i < 7; ++i) f.digits[i] = s.digits[i];
    return f;
  }
  f.count = keep;
  for (int i = 0; i < keep; ++i) f.digits[i] = s.digits[i];
  if (s.digits[keep] < '5') {
    while (f.count > 0 && f.digits[f.count - 1] == '0') --f.count;
    return f;
  }
  int i = keep - 1;
  while (i >= 0 && f.digits[i] == '9') --i;
  if (i >= 0) {
    ++f.digits[i];
    f.count = i + 1;
  } else {  // all nines, or nothing kept: the carry opens a new leading digit
    f.digits[0] = '1';
    f.count = 1;
    f.top = s.exponent + 1;
  }
  return f;
}

}  // namespace

char UserDecimalSeparator() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && point[0] != '\0' ? point[0] : '.';
}

std::string SingleText(float value, char decimalSeparator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const SevenDigits s = ToSevenDigits(value);
  if (s.zero) return "0";
  int count = 7;
  while (s.digits[count - 1] == '0') --count;
  if (s.negative) out += '-';
  if (s.exponent < -4 || s.exponent > 6) {
    out += s.digits[0];
    if (count > 1) {
      out += decimalSeparator;
      out.append(s.digits + 1, count - 1);
    }
    AppendExponent(out, s.exponent);
  } else if (s.exponent < 0) {
    out += '0';
    out += decimalSeparator;
    out.append(-s.exponent - 1, '0');
    out.append(s.digits, count);
  } else {
    const int integerDigits = s.exponent + 1;
    if (count <= integerDigits) {
      out.append(s.digits, count);
      out.append(integerDigits - count, '0');
    } else {
      out.append(s.digits, integerDigits);
      out += decimalSeparator;
      out.append(s.digits + integerDigits, count - integerDigits);
    }
  }
  return out;
}

std::string SingleText(float value) { return SingleText(value, UserDecimalSeparator()); }

std::string PatternText(double value, std::string_view pattern, char decimalSeparator) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const PatternShape shape = ShapeOf(pattern);
  const SevenDigits s = ToSevenDigits(value);
  const FixedDigits f = RoundAt(s, shape.maxDecimals);

  const int integerDigits = std::max(f.IntegerDigits(), shape.minIntegerDigits);
  int decimals = shape.maxDecimals;
  while (decimals > shape.minDecimals && f.At(-decimals) == '0') --decimals;
  const bool minus = s.negative && f.count > 0;

  out.reserve(pattern.size() + 2 + std::max(0, integerDigits - shape.integerSlots));
  // The sign and the digits that do not fit the slots go at the first slot.
  auto appendLeading = [&] {
    if (minus) out += '-';
    for (int place = integerDigits - 1; place >= shape.integerSlots; --place) {
      out += f.At(place);
    }
  };
  int integerSlot = 0;
  int decimalSlot = 0;
  bool inDecimals = false;
  for (char c : pattern) {
    const bool slot = c == '0' || c == '#';
    if (slot && !inDecimals) {
      if (integerSlot == 0) appendLeading();
      const int place = shape.integerSlots - 1 - integerSlot++;
      if (place < integerDigits) out += f.At(place);
    } else if (slot) {
      if (decimalSlot < decimals) out += f.At(-1 - decimalSlot);
      ++decimalSlot;
    } else if (c == '.' && !inDecimals) {
      inDecimals = true;
      if (shape.integerSlots == 0) appendLeading();
      if (decimals > 0) out += decimalSeparator;
    } else {
      out += c;
    }
  }
  if (shape.integerSlots == 0 && !shape.hasPoint) appendLeading();
  return out;
}

std::string PatternText(double value, std::string_view pattern) {
  return PatternText(value, pattern, UserDecimalSeparator());
}

std::string HexDump(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += ' ';
    if (b >= 16) out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace text
