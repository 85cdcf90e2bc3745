// Whole numbers in zero-filled patterns.
#include "text/WholeText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(WholeText, ZeroFilledToTheMinimumAndExactBeyondSevenDigits) {
    // The minus sign does not count towards the minimum: -5 with 3 digits gives -005. The
    // magnitude of LLONG_MIN does not fit in a long long, so plain negation would overflow there.
    const struct {
        long long value;
        int digits;
        const char* text;
    } cases[] = {
        {7, 3, "007"},   {1234, 3, "1234"},   {13, 4, "0013"},           {0, 2, "00"},
        {-5, 3, "-005"}, {-1234, 2, "-1234"}, {12345678, 4, "12345678"}, {LLONG_MIN, 1, "-9223372036854775808"},
        {42, 0, "42"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::WholeText(c.value, c.digits), c.text) << c.value;
    std::string out = "x";
    text::AppendWholeText(out, 9, 2);
    EXPECT_EQ(out, "x09");
}

}  // namespace
