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

}  // namespace
