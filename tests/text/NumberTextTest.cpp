/*
 * Checks the number texts against fixed tables, against printf and against each other. Tables pin
 * down the general form, the patterns, the separator and the hex dump. Generated values, rich in
 * exact rounding ties, then go through the public functions and are compared with what printf
 * rounds to. The NumberLayout tests run the same kind of values through the fast and the general
 * road, which must agree wherever the fast one does not refuse. The generators are seeded with
 * constants, so a failure comes back on the next run with the same library.
 */
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/NumberLayout.h"

namespace {

struct SingleCase {
    float value;
    const char* expected;
};

// Plain notation holds from 0.0001 to below ten million, and trailing zeros are dropped.
// 0.000099999996 first rounds to 1.000000E-04 and so prints plain, while 0.00009999999 stays at
// 9.999999E-05.
TEST(NumberText, SingleTextGeneralForm) {
    const SingleCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-1.5f, "-1.5"},
        {1.0f / 1.1f, "0.9090909"},
        {62.00001f, "62.00001"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        // The exponent of the rounded value picks the notation.
        {0.0001f, "0.0001"},
        {0.000123f, "0.000123"},
        {0.00001f, "1E-05"},
        {0.00009999999f, "9.999999E-05"},
        {0.000099999996f, "0.0001"},
        {999999.9f, "999999.9"},
        {999999.97f, "1000000"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-2.5e-10f, "-2.5E-10"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // True ties of the exact value go to the even digit.
        {1234567.5f, "1234568"},
        {1234568.5f, "1234568"},
        // Near ties follow the exact value, not its shortest decimal text.
        {1.0000005f, "1"},           // 1.0000004768...
        {0.12345675f, "0.1234567"},  // 0.1234567463...
        {1.2345675f, "1.234568"},    // 1.2345675230...
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const SingleCase& c : cases) {
        EXPECT_EQ(text::SingleText(c.value, '.'), c.expected) << "value " << c.value;
    }
}

struct PatternCase {
    // Singles in the tables widen to double without change, so a case written with an f tests the
    // exact value of the single.
    double value;
    const char* pattern;
    const char* expected;
};

// A 0 in the pattern always shows a digit, a # only one that is needed, and whole digits are never
// cut: 1234 under "000" stays 1234. Only seven digits survive, so 1234.5678 under "00.0000"
// becomes 1234.568 and then 1234.5680.
TEST(NumberText, PatternLaysOutTheSevenDigitValue) {
    const PatternCase cases[] = {
        {7, "000", "007"},
        {1234, "000", "1234"},
        {13, "0000", "0013"},
        {1, "00", "01"},
        {123, "00", "123"},
        {7, "  00", "  07"},
        {0, "#0.00", "0.00"},
        {0.5, "#.00", ".50"},
        {0.5f, "###0.0000", "0.5000"},
        {2.25f, "###0.0000", "2.2500"},
        {1.23456f, "###0.0000", "1.2346"},
        {12345.5f, "###0.0000", "12345.5000"},
        {0.02f, "0.0#########", "0.02"},
        {0.5f, "0.0#########", "0.5"},
        {2.0f, "0.0#########", "2.0"},
        {1.0f / 120.0f, "0.0#########", "0.008333334"},
        {1.0f / 60.0f, "0.0#########", "0.01666667"},
        {1.1f, "0.0###########", "1.1"},
        {100.0f, "0.0###########", "100.0"},
        {-0.000123f, "0.0###########", "-0.000123"},
        {0.1f, "0.0###########", "0.1"},
        {12.5f, "0.0###########", "12.5"},
        {3.0f, "0.0###########", "3.0"},
        {0.000001f, "0.0###########", "0.000001"},
        {0.12345678f, "0.0###########", "0.1234568"},
        {0.06f, "00.00000", "00.06000"},
        {123.4f, "00.00000", "123.40000"},
        {1.5f, "00.00000", "01.50000"},
        {-5.5, "00.00000", "-05.50000"},
        {123.456f, "0000.0000", "0123.4560"},
        {-1.5f, "0000.0000", "-0001.5000"},
        {0.123456789f, "0.00000000", "0.12345680"},
        {-12.0f, "0.00000000", "-12.00000000"},
        {-1.5f, "00.0000", "-01.5000"},
        {1234.5678f, "00.0000", "1234.5680"},
        {1.14f, "00.0000", "01.1400"},
        {12.3456f, "00.0000", "12.3456"},
        {-3.21f, "00.0000", "-03.2100"},
        // Large values stay plain digits, zeros beyond the 7th.
        {12345678.0, "0.0#", "12345680.0"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(text::PatternText(c.value, c.pattern, '.'), c.expected)
            << "pattern \"" << c.pattern << "\" value " << c.value;
    }
}

// The order of the two roundings shows in the result: 1.005 is stored slightly below its name, the
// first rounding lifts it to 1.005000, and the second then meets a half and gives 1.01. Rounding
// the stored value once would give 1.00.
TEST(NumberText, PatternRoundsTwice) {
    // First to 7 significant digits on the exact value (true ties to even),
    // then the 7-digit decimal at the last shown digit, halves away from zero.
    const PatternCase cases[] = {
        {1234566.5, "0.0", "1234566.0"},
        {1234567.5, "0.0", "1234568.0"},
        {1234566.5000001, "0.0", "1234567.0"},
        {0.12345675f, "0.0###########", "0.1234567"},
        {2.5, "0", "3"},
        {1.5, "00", "02"},
        {2.25, "0.0", "2.3"},
        {-2.25, "0.0", "-2.3"},
        {1.005, "0.00", "1.01"},  // exactly 1.00499999999999989...
        {0.005, "0.00", "0.01"},
        {0.004, "0.00", "0.00"},
        {0.96, "0.0", "1.0"},
        {99.95, "00.0", "100.0"},
        {9.99995, "0.0000", "10.0000"},
        {-0.005, "0.00", "-0.01"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(text::PatternText(c.value, c.pattern, '.'), c.expected)
            << "pattern \"" << c.pattern << "\" value " << c.value;
    }
}

// The sign depends on the digits left after rounding, not on the value: -0.0004 shows as 0.00 with
// two decimals, while -0.005 above keeps its minus as -0.01.
TEST(NumberText, PatternZeroHasNoMinusSign) {
    const PatternCase cases[] = {
        {-0.0, "0.00", "0.00"},        {-0.00001, "0.00", "0.00"}, {-0.0004, "0.00", "0.00"},
        {-0.00004, "00.0###", "00.0"}, {-0.4, "000", "000"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(text::PatternText(c.value, c.pattern, '.'), c.expected)
            << "pattern \"" << c.pattern << "\" value " << c.value;
    }
}

// Values without digits ignore the pattern and take the same words as SingleText.
TEST(NumberText, PatternNonFiniteValues) {
    EXPECT_EQ(text::PatternText(std::numeric_limits<double>::infinity(), "0.00", '.'), "Infinity");
    EXPECT_EQ(text::PatternText(-std::numeric_limits<double>::infinity(), "0.00", '.'), "-Infinity");
    EXPECT_EQ(text::PatternText(std::numeric_limits<double>::quiet_NaN(), "0.00", '.'), "NaN");
}

// The 7 digits printf gives for "%.6e": the exact binary value rounded, true
// ties to even (glibc rounds on the exact value).
double PrintfSevenDigits(double value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", value);
    return std::strtod(buf, nullptr);
}

// Doubles that are exact ties at the 7th digit: c / 2^j with c odd and c * 5^j
// of 8 digits, and 8-digit integers ending in 5 times powers of ten; also
// their neighbours one unit in the last place away.
std::vector<double> TiesAndNeighbours(std::mt19937_64& random) {
    std::vector<double> ties;
    for (int j = 1; j <= 11; ++j) {
        // Since c / 2^j equals c * 5^j / 10^j, the digits of the value are those of c * 5^j. With
        // c odd that product ends in 5, so eight digits make a tie at the seventh.
        const std::int64_t fives = std::llround(std::pow(5.0, j));
        std::uniform_int_distribution<std::int64_t> odd((10'000'000 / fives) / 2, (99'999'999 / fives - 1) / 2);
        for (int n = 0; n < 40; ++n) {
            const std::int64_t c = 2 * odd(random) + 1;
            // The lower bound is rounded down and can let a short product through: j = 9 and c = 5
            // give 9765625, which has seven digits and is no tie.
            if (c * fives >= 10'000'000) ties.push_back(std::ldexp(static_cast<double>(c), -j));
        }
    }
    std::uniform_int_distribution<std::int64_t> seven(1'000'000, 9'999'999);
    for (int q = 0; q <= 8; ++q) {
        // These reach about 1E+16, past 2^53, yet stay exact because the power of ten brings in q
        // factors of two.
        for (int n = 0; n < 40; ++n) ties.push_back(static_cast<double>(seven(random) * 10 + 5) * std::pow(10.0, q));
    }
    std::vector<double> values;
    for (double t : ties) {
        // One step to either side of a tie must round by the exact value, no longer to even; the
        // outer loop takes both signs.
        for (double v : {t, std::nextafter(t, 0.0), std::nextafter(t, 1e300)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    return values;
}

TEST(NumberText, SevenDigitsAgreeWithPrintfOnExactValues) {
    std::mt19937_64 random(20240611);
    std::vector<double> values = TiesAndNeighbours(random);
    ASSERT_EQ(PrintfSevenDigits(1234567.5), 1234568.0);  // a tie among them
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t{1} << 52) - 1);
    // Exponent 2047 would mean infinity or NaN and is left out; 0 brings in zero and the
    // subnormals.
    std::uniform_int_distribution<std::uint64_t> anyExponent(0, 2046);
    // Half of the values come from this narrower band, 2^-40 to just under 2^71, which a draw over
    // all exponents would seldom hit.
    std::uniform_int_distribution<std::uint64_t> usualExponent(1023 - 40, 1023 + 70);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t exponent = i % 2 == 0 ? anyExponent(random) : usualExponent(random);
        values.push_back(std::bit_cast<double>(exponent << 52 | mantissa(random)) * (i % 3 == 0 ? -1 : 1));
    }
    // Enough decimals to show all 7 digits of any double.
    const std::string everyDigit = "0.0" + std::string(340, '#');
    for (double v : values) {
        // Both texts are read back as numbers, so only the seven digits and their place count, not
        // the layout. The separator is a point because strtod expects the one of the C locale.
        const std::string shown = text::PatternText(v, everyDigit, '.');
        ASSERT_EQ(std::strtod(shown.c_str(), nullptr), PrintfSevenDigits(v)) << shown;
    }
    std::uniform_int_distribution<std::uint32_t> floatBits(0, 0x7F7FFFFF);  // finite
    for (int i = 0; i < 20000; ++i) {
        const float f = std::bit_cast<float>(floatBits(random)) * (i % 2 == 0 ? -1.0f : 1.0f);
        const std::string shown = text::SingleText(f, '.');
        ASSERT_EQ(std::strtod(shown.c_str(), nullptr), PrintfSevenDigits(f)) << shown;
    }
}

// Random magnitudes over the usual range of the reports, singles among them.
std::vector<double> UsualValues(std::mt19937_64& random) {
    std::vector<double> values = TiesAndNeighbours(random);
    std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, magnitude(random)) * (i % 2 == 0 ? -1 : 1);
        values.push_back(v);
        // The single is stored as its exact double, which usually has other digits past the
        // seventh than v.
        values.push_back(static_cast<float>(v));
    }
    // 99999995 is a tie whose seven digits are all 9, so rounding carries it to the next power of
    // ten.
    for (double v : {0.5, -0.5, 9.9999995, 0.00049999, 0.0005, 99999995.0, -0.00005}) values.push_back(v);
    return values;
}

// All three parts must match, so digits spelled wrongly from a correct whole number are caught as
// well.
bool SameSevenDigits(const text::SevenDigits& a, const text::SevenDigits& b) {
    return a.whole == b.whole && a.exponent == b.exponent && std::equal(a.digits, a.digits + 7, b.digits);
}

TEST(NumberLayout, FastAndGeneralRoundingGiveTheSameSevenDigits) {
    std::mt19937_64 random(11);
    std::vector<double> values = UsualValues(random);
    // The limits of the fast range and values near them: 1E-10 lies just below 2^-33, about
    // 1.16E-10, and 1E+18 still below 2^63.
    for (double edge : {std::ldexp(1.0, -33), std::nextafter(std::ldexp(1.0, 63), 0.0), 1e-10, 9999999.5, 1e18})
        values.push_back(edge);
    int fast = 0;
    for (double v : values) {
        const double magnitude = std::fabs(v);
        text::SevenDigits viaFast, viaGeneral;
        text::RoundSevenDigitsGeneral(magnitude, viaGeneral);
        if (!text::RoundSevenDigitsFast(magnitude, viaFast)) continue;
        // The fast rounding needs this step before its digits can be compared; the general result
        // is compared as it comes.
        text::SpellSevenDigits(viaFast);
        ++fast;
        ASSERT_TRUE(SameSevenDigits(viaFast, viaGeneral)) << v << ": " << viaFast.whole << "E" << viaFast.exponent
                                                          << " / " << viaGeneral.whole << "E" << viaGeneral.exponent;
    }
    // Without this floor the test would pass even if the fast road refused everything. About 9 in
    // 100 of the 40,000 random values lie below its range, so some 41,000 values are left with the
    // ties.
    EXPECT_GT(fast, 40000);
}

// The range includes 2^-33 and excludes 2^63; the neighbouring doubles on both sides fix each
// limit exactly.
TEST(NumberLayout, FastRoundingKeepsToItsRange) {
    const double low = std::ldexp(1.0, -33), high = std::ldexp(1.0, 63);
    const struct {
        double magnitude;
        bool fast;
    } cases[] = {{low, true},
                 {std::nextafter(low, 0.0), false},
                 {std::nextafter(high, 0.0), true},
                 {high, false},
                 {5e-324, false},
                 {1.7e308, false}};
    for (const auto& c : cases) {
        text::SevenDigits s;
        // A marker that shows whether a refused call has written to the result.
        s.whole = 42;
        EXPECT_EQ(text::RoundSevenDigitsFast(c.magnitude, s), c.fast) << c.magnitude;
        if (!c.fast) {
            EXPECT_EQ(s.whole, 42u) << "a refusal leaves the digits alone";
        }
    }
}

TEST(NumberLayout, PlainAndGeneralLayoutsGiveTheSameText) {
    std::mt19937_64 random(7);
    std::vector<double> values = UsualValues(random);
    for (double v : {0.0, -0.0, 1e20, -1e25}) values.push_back(v);
    for (const char* pattern : {"00.00000", "0000.0000", "0.00000000", "###0.0000", "0.0#########", "0.0###########",
                                "#0.00", "000", "#.##", "0", "00.0##"}) {
        const text::CompiledPattern compiled = text::CompilePattern(pattern);
        ASSERT_TRUE(compiled.plain) << pattern;
        int plain = 0;
        for (double v : values) {
            // The leading mark proves that both layouts append to the text they are given and do
            // not replace it.
            std::string viaPlain = "<", viaGeneral = "<";
            text::AppendGeneralLayout(viaGeneral, v, compiled, ',');
            if (!text::AppendPlainLayout(viaPlain, v, compiled, ',')) {
                EXPECT_EQ(viaPlain, "<") << "a refusal appends nothing";
                continue;
            }
            ++plain;
            ASSERT_EQ(viaPlain, viaGeneral) << pattern << " " << v;
        }
        // The floor is counted for each pattern, so that none passes by refusing: over 20,000 of
        // about 44,800 values must take the plain road.
        EXPECT_GT(plain, 20000) << pattern;
    }
}

// Refusing is part of the contract: the caller falls back to the general layout, so PatternText
// must still give the full text for each kind of pattern or value refused here.
TEST(NumberLayout, PlainLayoutLeavesLiteralsAndHugeUnitsToTheGeneral) {
    std::string out;
    EXPECT_FALSE(text::CompilePattern("  00").plain);
    EXPECT_FALSE(text::AppendPlainLayout(out, 7, text::CompilePattern("  00"), '.'));
    EXPECT_FALSE(text::AppendPlainLayout(out, 1e20, text::CompilePattern("0.00"), '.'));
    EXPECT_EQ(out, "");
    text::AppendGeneralLayout(out, 1e20, text::CompilePattern("0.00"), '.');
    EXPECT_EQ(out, "100000000000000000000.00");
    EXPECT_EQ(text::PatternText(7, "  00", '.'), "  07");

    // More slots than the plain road's buffers hold.
    const std::string zeros(45, '0');
    EXPECT_FALSE(text::AppendPlainLayout(out, 7, text::CompilePattern(zeros), '.'));
    EXPECT_EQ(text::PatternText(7, zeros, '.'), std::string(44, '0') + "7");
    // The smallest double is 4.940656E-324 in seven digits: its first digit stands at decimal
    // place 324, after 323 zeros, and the last at 330, within the pattern's 341 places.
    EXPECT_EQ(text::PatternText(5e-324, "0.0" + std::string(340, '#'), '.'), "0." + std::string(323, '0') + "4940656");
}

// The separator replaces the point in the plain, exponent and pattern forms, and a number without
// decimals shows none.
TEST(NumberText, DecimalSeparator) {
    EXPECT_EQ(text::SingleText(1.5f, ','), "1,5");
    EXPECT_EQ(text::SingleText(0.0001f, ','), "0,0001");
    EXPECT_EQ(text::SingleText(12345678.0f, ','), "1,234568E+07");
    EXPECT_EQ(text::SingleText(100.0f, ','), "100");
    EXPECT_EQ(text::PatternText(-5.5, "00.00000", ','), "-05,50000");
    EXPECT_EQ(text::PatternText(0.02f, "0.0#########", ','), "0,02");
    EXPECT_EQ(text::PatternText(7, "000", ','), "007");
}

TEST(NumberText, HexDumpBlankAndUpperCaseCodeWithoutLeadingZeros) {
    EXPECT_EQ(text::HexDump(""), "");
    // The length is given because the text holds a zero byte, which would otherwise end it at
    // once. The byte FF must come out as two digits, so it may not be taken as a negative char.
    EXPECT_EQ(text::HexDump(std::string("\0P\xFF", 3)), " 0 50 FF");
    EXPECT_EQ(text::HexDump("\x0A\x10\x7F"), " A 10 7F");
}

}  // namespace
