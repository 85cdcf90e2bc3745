// Axis ticks fall on round numbers and read as such.
#include <gtest/gtest.h>

#include <cmath>

#include "plot/Axes.h"

namespace {

TEST(Axes, TicksAreMultiplesOfOneTwoOrFiveAndCoverTheRange) {
    struct Case {
        plot::Range range;
        int wanted;
        double step;
        std::vector<double> values;
    };
    const Case cases[] = {
        {{0, 2.99}, 6, 0.5, {0, 0.5, 1, 1.5, 2, 2.5}},
        {{-12.8, 52.3}, 5, 20, {0, 20, 40}},
        {{-4, 4}, 2, 2, {-4, -2, 0, 2, 4}},  // five wanted two: still more than the middle alone
        {{0.001, 0.0042}, 4, 0.001, {0.001, 0.002, 0.003, 0.004}},
    };
    for (const Case& c : cases) {
        const plot::Ticks ticks = plot::RoundTicks(c.range, c.wanted);
        EXPECT_DOUBLE_EQ(ticks.Step, c.step) << c.range.Low << ".." << c.range.High;
        ASSERT_EQ(ticks.Values.size(), c.values.size()) << c.range.Low << ".." << c.range.High;
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.Values[i], c.values[i], 1e-12);
    }
    const plot::Range rounded = plot::RoundedOut({-3.7, 11.2}, 4);
    EXPECT_DOUBLE_EQ(rounded.Low, -5);
    EXPECT_DOUBLE_EQ(rounded.High, 15);
    const plot::Range flat = plot::RoundedOut({7, 7}, 4);
    EXPECT_LT(flat.Low, 7);
    EXPECT_GT(flat.High, 7);
}

// A panel's range is one it can map onto its pixels, whatever values it was asked for.
TEST(Axes, ARoundedRangeIsAlwaysMappable) {
    const plot::Range asked[] = {{NAN, 1},      {0, INFINITY},       {-INFINITY, INFINITY},
                                 {5, 5},        {-1.7e308, 1.7e308}, {1e300, 1e300},
                                 {3e38, -3e38}, {0, 1e-300}};
    for (const plot::Range& range : asked) {
        const plot::Range rounded = plot::RoundedOut(range, 5);
        EXPECT_TRUE(rounded.Mappable()) << range.Low << ".." << range.High;
    }
    // Far from zero a double does not tell k from k + 1 steps: the ticks end all the same.
    const plot::Ticks far = plot::RoundTicks({1e18, 1e18 + 256}, 5);
    EXPECT_FALSE(far.Values.empty());
    EXPECT_LE(far.Values.size(), 64u);
}

TEST(Axes, TickTextsShowTheStepsDigitsOnly) {
    EXPECT_EQ(plot::TickText(0.30000000000000004, 0.1), "0.3");
    EXPECT_EQ(plot::TickText(-1e-17, 0.5), "0.0");
    EXPECT_EQ(plot::TickText(40, 20), "40");
    EXPECT_EQ(plot::TickText(-0.002, 0.001), "-0.002");
}

}  // namespace
