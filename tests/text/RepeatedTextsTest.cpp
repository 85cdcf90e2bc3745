// Counted digits and remembered value texts give what making each anew gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "text/CsvText.h"
#include "text/NumberText.h"
#include "text/RepeatedTexts.h"
#include "text/WholeText.h"

namespace {

TEST(RepeatedTexts, CountingTextCountsAsWholeTextShows) {
    // The starts lie just below carries: from 9997 the third Next() gives 10000, which outgrows
    // the four digits, and 99999 turns over at once. Next() steps before it returns, so k begins
    // at start + 1.
    for (const int64_t start : {0, 7, 98, 9997, 99999}) {
        text::CountingText counter(start, 4);
        for (int64_t k = start + 1; k <= start + 1100; ++k) ASSERT_EQ(counter.Next(), text::WholeText(k, 4)) << k;
    }
}

// Many values, each repeated, so that slots are shared and reused.
TEST(RepeatedTexts, ValueTextsAreTheLayoutsTexts) {
    std::mt19937 random(7);
    std::vector<float> values;
    // Two values in three are raw random bits, so NaNs, infinities and subnormals can occur. The
    // others run from 0.000 to 0.699 in steps of 0.001 and come round again within the list.
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(i % 3 == 0 ? static_cast<float>(i % 700) * 0.001f : value);
    }
    const text::NumberPattern pattern("0.00000000");
    const auto layout = [&pattern](std::string& out, float value) { pattern.Append(out, value, ','); };
    text::ValueTexts patterned(layout), shortest(text::AppendCsvNumber);
    // The second pass asks again for values whose texts may have been displaced since.
    for (int pass = 0; pass < 2; ++pass)
        for (float value : values) {
            std::string expected;
            layout(expected, value);
            ASSERT_EQ(patterned.Text(value), expected);
            expected.clear();
            text::AppendCsvNumber(expected, value);
            ASSERT_EQ(shortest.Text(value), expected);
        }
}

}  // namespace
