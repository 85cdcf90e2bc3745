// CSV fields: quoting, shortest single-precision numbers, UTF-8.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/CsvText.h"

namespace {

TEST(CsvText, FieldsQuotedOnlyWhereNeeded) {
    const std::pair<std::string, std::string> cases[] = {
        {"walk01.c3d", "walk01.c3d"},     {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""}, {"", ""},
        {" padded ", " padded "},
    };
    for (const auto& [field, expected] : cases) {
        std::string row;
        text::AppendCsvField(row, field);
        EXPECT_EQ(row, expected);
    }
}

TEST(CsvText, NumbersAreTheShortestTextOfTheSingle) {
    const std::pair<float, std::string> cases[] = {
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {1e-07f, "1e-07"},
        {16777216.0f, "16777216"},
        {1.0000001f, "1.0000001"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& [value, expected] : cases) {
        std::string row;
        text::AppendCsvNumber(row, value);
        EXPECT_EQ(row, expected);
        EXPECT_EQ(std::strtof(row.c_str(), nullptr), value) << row;
    }
}

TEST(CsvText, Latin1BecomesUtf8AndUtf8StaysAsItIs) {
    EXPECT_EQ(text::Utf8Text("caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(text::Utf8Text("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_EQ(text::Utf8Text("\xe2\x82\xac 5"), "\xe2\x82\xac 5");
    EXPECT_EQ(text::Utf8Text("\xc0\xaf"), "\xc3\x80\xc2\xaf");  // an overlong form is no UTF-8
    EXPECT_EQ(text::Utf8Text("end\xc3"), "end\xc3\x83");        // cut short
}

// What a strict reader refuses is no UTF-8: each such name is read as Latin-1, so the table is always UTF-8.
TEST(CsvText, OnlyWellFormedUtf8StaysAsItIs) {
    const std::string_view wellFormed[] = {"\x7f",         "\xc2\x80",         "\xdf\xbf",
                                           "\xe0\xa0\x80", "\xed\x9f\xbf",     "\xee\x80\x80",
                                           "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf"};
    for (const std::string_view text : wellFormed) EXPECT_EQ(text::Utf8Text(text), text) << text;
    const std::string_view notUtf8[] = {
        "\xed\xa0\x80",      // the surrogate U+D800
        "\xed\xbf\xbf",      // the surrogate U+DFFF
        "\xe0\x9f\xbf",      // U+07FF in three bytes
        "\xf0\x8f\xbf\xbf",  // U+FFFF in four bytes
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80", "\xff", "\xc1\xbf", "\xe1\x80", "\x80"};
    for (const std::string_view text : notUtf8) EXPECT_EQ(text::Utf8Text(text), text::Latin1Utf8(text)) << text;
}

}  // namespace
