#include "text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "text/NumberLayout.h"

namespace text {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL};

}  // namespace

// Reports format millions of values, so the usual range is rounded with
// integer arithmetic on the exact value m * 2^k: value * 10^(6 - exponent)
// as a quotient and remainder, the remainder deciding (a true tie to even).
// Returns false outside 2^-33 <= value < 2^63, the range checked to keep the
// operands within 128 bits and the scales within the table.
bool RoundSevenDigitsFast(double magnitude, SevenDigits& s) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    if (binaryExponent < -33 || binaryExponent > 62) return false;
    const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int k = binaryExponent - 52;
    // floor(binaryExponent * log10(2)) is the decimal exponent or one below;
    // powers of ten from 1 to 10^18 are exact doubles and settle most cases at once.
    int exponent = (binaryExponent * 78913) >> 18;
    if (exponent >= -1 && exponent < 18 && magnitude >= static_cast<double>(kPow10[exponent + 1])) ++exponent;
    for (;;) {
        const int scale = 6 - exponent;
        Uint128 quotient;
        bool up;
        if (scale >= 0) {  // value < 10^7 < 2^52: k < 0, the divisor is 2^-k
            const Uint128 scaled = static_cast<Uint128>(mantissa) * kPow10[scale];
            const int shift = -k;
            quotient = scaled >> shift;
            const Uint128 remainder = scaled - (quotient << shift);
            const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
            up = remainder > half || (remainder == half && (quotient & 1) != 0);
        } else {
            const Uint128 numerator = k >= 0 ? static_cast<Uint128>(mantissa) << k : mantissa;
            const Uint128 divisor =
                k >= 0 ? static_cast<Uint128>(kPow10[-scale]) : static_cast<Uint128>(kPow10[-scale]) << -k;
            quotient = numerator / divisor;
            const Uint128 twiceRemainder = (numerator - quotient * divisor) * 2;
            up = twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0);
        }
        if (quotient >= kPow10[7]) {
            ++exponent;
            continue;
        }
        auto digits = static_cast<std::uint32_t>(quotient) + (up ? 1 : 0);
        if (digits == kPow10[7]) {
            digits = static_cast<std::uint32_t>(kPow10[6]);
            ++exponent;
        }
        s.whole = digits;
        s.exponent = exponent;
        return true;
    }
}

// to_chars also rounds the exact value with ties to even, and unlike printf
// ignores the locale.
void RoundSevenDigitsGeneral(double magnitude, SevenDigits& s) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 6).ptr;
    // buf holds "d.dddddde[+-]xx".
    s.digits[0] = buf[0];
    for (int i = 1; i < 7; ++i) s.digits[i] = buf[i + 1];
    for (char d : s.digits) s.whole = s.whole * 10 + static_cast<std::uint32_t>(d - '0');
    std::from_chars(buf + 10, end, s.exponent);  // from_chars rejects a '+' sign
    if (buf[9] == '-') s.exponent = -s.exponent;
}

void SpellSevenDigits(SevenDigits& s) {
    // Two short chains of divisions instead of one long one.
    std::uint32_t high = s.whole / 10000;
    std::uint32_t low = s.whole % 10000;
    for (int i = 6; i >= 3; --i, low /= 10) s.digits[i] = static_cast<char>('0' + low % 10);
    for (int i = 2; i >= 0; --i, high /= 10) s.digits[i] = static_cast<char>('0' + high % 10);
}

namespace {

// The plain layouts need only the number; the others its digit characters.
SevenDigits ToSevenDigits(double value, bool withDigits) {
    SevenDigits s;
    s.negative = std::signbit(value);
    if (value == 0.0) return s;
    s.zero = false;
    const double magnitude = std::fabs(value);
    if (!RoundSevenDigitsFast(magnitude, s)) {
        RoundSevenDigitsGeneral(magnitude, s);
    } else if (withDigits) {
        SpellSevenDigits(s);
    }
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

// The 7-digit value rounded, halves away from zero, at the last decimal of
// the pattern: `count` digits from place 10^top down, the last one not zero;
// every other place holds a zero.
struct FixedDigits {
    int top = 0;
    int count = 0;  // 0 when the value shows as zero
    char digits[8] = {};

    int IntegerDigits() const { return count > 0 && top >= 0 ? top + 1 : 0; }
    int Decimals() const { return count > 0 ? std::max(0, count - 1 - top) : 0; }
};

FixedDigits RoundAt(const SevenDigits& s, int decimals) {
    FixedDigits f;
    if (s.zero) return f;
    const int keep = s.exponent + 1 + decimals;  // digits at places >= 10^-decimals
    if (keep < 0) return f;
    f.top = s.exponent;
    f.count = std::min(keep, 7);
    std::memcpy(f.digits, s.digits, f.count);
    if (keep < 7 && s.digits[keep] >= '5') {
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
    }
    while (f.count > 0 && f.digits[f.count - 1] == '0') --f.count;
    return f;
}

// Writes the digits of places 10^high down to 10^low; nothing when high < low.
// A plain loop: the runs are a few characters, too short for memset and memcpy.
char* PutPlaces(char* p, const FixedDigits& f, int high, int low) {
    const int top = f.top;
    const auto count = static_cast<unsigned>(f.count);
    for (int place = high; place >= low; --place) {
        const auto i = static_cast<unsigned>(top - place);
        *p++ = i < count ? f.digits[i] : '0';
    }
    return p;
}

}  // namespace

CompiledPattern CompilePattern(std::string_view pattern) {
    CompiledPattern c;
    c.text = pattern;
    bool pointSeen = false;
    bool integerZeroSeen = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        const bool slot = ch == '0' || ch == '#';
        PatternRun::Kind kind = PatternRun::Kind::Literal;
        int first = static_cast<int>(i);
        if (slot && !pointSeen) {
            kind = PatternRun::Kind::Integer;
            first = c.integerSlots++;
            integerZeroSeen = integerZeroSeen || ch == '0';
            if (integerZeroSeen) ++c.minIntegerDigits;
        } else if (slot) {
            kind = PatternRun::Kind::Decimal;
            first = c.maxDecimals++;
            if (ch == '0') c.minDecimals = c.maxDecimals;
        } else if (ch == '.' && !pointSeen) {
            kind = PatternRun::Kind::Point;
            pointSeen = true;
        }
        if (!c.runs.empty() && c.runs.back().kind == kind && kind != PatternRun::Kind::Point) {
            ++c.runs.back().length;
        } else {
            c.runs.push_back({kind, first, 1});
        }
    }
    const auto firstOfKind = [&](PatternRun::Kind kind) {
        return std::find_if(c.runs.begin(), c.runs.end(), [kind](const PatternRun& r) { return r.kind == kind; });
    };
    auto lead = firstOfKind(PatternRun::Kind::Integer);
    if (lead == c.runs.end()) lead = firstOfKind(PatternRun::Kind::Point);
    c.leadingRun = static_cast<std::size_t>(lead - c.runs.begin());
    c.plain = firstOfKind(PatternRun::Kind::Literal) == c.runs.end();
    return c;
}

namespace {

// Reports apply a handful of patterns to every value of a long series.
const CompiledPattern& CompiledFor(std::string_view pattern) {
    thread_local std::array<CompiledPattern, 8> cache;
    thread_local std::size_t next = 0;
    for (const CompiledPattern& c : cache) {
        if (c.text == pattern) return c;
    }
    CompiledPattern& slot = cache[next];
    next = (next + 1) % cache.size();
    slot = CompilePattern(pattern);
    return slot;
}

}  // namespace

// The 7-digit value as a whole number of units of the last decimal, rounded
// half away from zero. The digits are laid out in fixed buffers: a pattern of
// more slots than they hold goes the general way.
constexpr int kMostPlainSlots = 40;

bool AppendPlainLayout(std::string& out, double value, const CompiledPattern& c, char decimalSeparator) {
    if (!c.plain || c.minIntegerDigits + c.maxDecimals > kMostPlainSlots) return false;
    const SevenDigits s = ToSevenDigits(value, false);
    std::uint64_t units = 0;
    if (!s.zero) {
        const int shift = s.exponent - 6 + c.maxDecimals;
        if (shift > 12) return false;
        if (shift >= 0) {
            units = s.whole * kPow10[shift];
        } else if (shift >= -7) {
            const std::uint64_t divisor = kPow10[-shift];
            units = (s.whole + divisor / 2) / divisor;
        }
    }
    int decimals = c.maxDecimals;
    while (decimals > c.minDecimals && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    // Digits two at a time from the right, then zeros up to the pattern's minimum.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char digits[kMostPlainSlots];  // at least the 20 digits of any 64-bit count
    char* const end = digits + sizeof digits;
    char* first = end;
    std::uint64_t rest = units;
    for (; rest >= 100; rest /= 100) {
        first -= 2;
        std::memcpy(first, kPairs + 2 * (rest % 100), 2);
    }
    if (rest >= 10) {
        first -= 2;
        std::memcpy(first, kPairs + 2 * rest, 2);
    } else if (rest > 0) {
        *--first = static_cast<char>('0' + rest);
    }
    const int minimum = c.minIntegerDigits + decimals;
    while (end - first < minimum) *--first = '0';
    const int integerDigits = static_cast<int>(end - first) - decimals;

    char text[kMostPlainSlots + 2];  // with the sign and the separator
    char* p = text;
    if (s.negative && units != 0) *p++ = '-';
    std::memcpy(p, first, static_cast<std::size_t>(integerDigits));
    p += integerDigits;
    if (decimals > 0) {
        *p++ = decimalSeparator;
        std::memcpy(p, first + integerDigits, static_cast<std::size_t>(decimals));
        p += decimals;
    }
    out.append(text, static_cast<std::size_t>(p - text));
    return true;
}

// Lays the value out by the pattern at the end of out, in place.
void AppendGeneralLayout(std::string& out, double value, const CompiledPattern& c, char decimalSeparator) {
    const std::string_view pattern = c.text;
    const SevenDigits s = ToSevenDigits(value, true);
    const FixedDigits f = RoundAt(s, c.maxDecimals);
    const int integerDigits = std::max(f.IntegerDigits(), c.minIntegerDigits);
    const int decimals = std::max(f.Decimals(), c.minDecimals);

    // Locals, because every store through p may alias the pattern's fields.
    const int integerSlots = c.integerSlots;
    const PatternRun* const runs = c.runs.data();
    const std::size_t runCount = c.runs.size();
    const std::size_t leadingRun = c.leadingRun;
    const bool minus = s.negative && f.count > 0;

    const std::size_t start = out.size();
    out.resize(start + pattern.size() + 1 + static_cast<std::size_t>(std::max(0, integerDigits - integerSlots)));
    char* const begin = out.data() + start;
    char* p = begin;
    for (std::size_t i = 0; i <= runCount; ++i) {
        if (i == leadingRun) {
            if (minus) *p++ = '-';
            p = PutPlaces(p, f, integerDigits - 1, integerSlots);
        }
        if (i == runCount) break;
        const PatternRun run = runs[i];
        switch (run.kind) {
            case PatternRun::Kind::Literal:
                for (int j = 0; j < run.length; ++j) *p++ = pattern[run.first + j];
                break;
            case PatternRun::Kind::Integer: {
                const int high = integerSlots - 1 - run.first;
                p = PutPlaces(p, f, std::min(high, integerDigits - 1), high - run.length + 1);
                break;
            }
            case PatternRun::Kind::Point:
                if (decimals > 0) *p++ = decimalSeparator;
                break;
            case PatternRun::Kind::Decimal: {
                const int shown = std::min(run.length, decimals - run.first);
                p = PutPlaces(p, f, -1 - run.first, -run.first - shown);
                break;
            }
        }
    }
    out.resize(start + static_cast<std::size_t>(p - begin));
}

namespace {

void AppendPattern(std::string& out, double value, const CompiledPattern& c, char decimalSeparator) {
    if (std::string nonFinite; !std::isfinite(value) && NonFinite(value, nonFinite)) {
        out += nonFinite;
        return;
    }
    if (!AppendPlainLayout(out, value, c, decimalSeparator)) AppendGeneralLayout(out, value, c, decimalSeparator);
}

}  // namespace

std::string SingleText(float value, char decimalSeparator) {
    std::string out;
    if (NonFinite(value, out)) return out;
    const SevenDigits s = ToSevenDigits(value, true);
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

NumberPattern::NumberPattern(std::string_view pattern)
    : compiled_(std::make_unique<CompiledPattern>(CompilePattern(pattern))) {}
NumberPattern::~NumberPattern() = default;
NumberPattern::NumberPattern(NumberPattern&&) noexcept = default;
NumberPattern& NumberPattern::operator=(NumberPattern&&) noexcept = default;

void NumberPattern::Append(std::string& out, double value, char decimalSeparator) const {
    AppendPattern(out, value, *compiled_, decimalSeparator);
}

std::string NumberPattern::Text(double value, char decimalSeparator) const {
    std::string out;
    Append(out, value, decimalSeparator);
    return out;
}

std::string PatternText(double value, std::string_view pattern, char decimalSeparator) {
    std::string out;
    AppendPattern(out, value, CompiledFor(pattern), decimalSeparator);
    return out;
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
