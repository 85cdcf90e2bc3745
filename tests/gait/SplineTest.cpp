/*
 * Checks the cubic spline routines against hand-worked values, straight lines and their own knots.
 * Fit turns plain lists into one-based ones and computes the second derivatives, which At then
 * needs to interpolate. The last test goes through BuildSpline instead, and compares its curve
 * with the same two routines called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gait/modCubicSpline.h"

namespace {

using c3d::OneBased;

// The first value lands at index 1, the numbering the spline routines use.
OneBased<float> List(const std::vector<float>& values) {
    OneBased<float> list;
    for (float v : values) list.Push(v);
    return list;
}

struct Knots {
    OneBased<float> times, values, y2;
    int n = 0;
};

// The second derivatives are filled in afterwards, because they are computed from the lists
// already stored in k.
Knots Fit(const std::vector<float>& times, const std::vector<float>& values) {
    Knots k{List(times), List(values), {}, static_cast<int>(times.size())};
    k.y2 = gait::SplineSecondDerivatives(k.times, k.values, k.n);
    return k;
}

float At(const Knots& k, float x) { return gait::SplineInterpolate(x, k.times, k.values, k.n, k.y2); }

TEST(Spline, SquaresGiveTheWorkedSecondDerivativesAndMidValue) {
    const Knots k = Fit({0, 1, 2, 3}, {0, 1, 4, 9});
    // The ends are zero, as in a natural spline. With unit spacing the inner knots satisfy 4a + b
    // = 12 and a + 4b = 12, so both are 2.4.
    const float expected[] = {0.0f, 2.4f, 2.4f, 0.0f};
    ASSERT_EQ(k.y2.Count(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(k.y2(i), expected[i - 1]) << "knot " << i;
    // Halfway between 1 and 4 the chord gives 2.5, and the curvature takes off (2.4 + 2.4) / 16 =
    // 0.3.
    EXPECT_FLOAT_EQ(At(k, 1.5f), 2.2f);
}

TEST(Spline, StraightLineStaysOnTheLine) {
    std::vector<float> times, values;
    for (int i = 0; i < 200; ++i) {
        times.push_back(static_cast<float>(i * 0.01));
        values.push_back(static_cast<float>(2.0 * times.back() + 1.0));
    }
    const Knots k = Fit(times, values);
    // The tolerance is wide because rounding in the float inputs is divided by the square of the
    // 0.01 spacing. On a value, 0.05 amounts to under a millionth.
    for (int i = 1; i <= k.n; ++i) EXPECT_NEAR(k.y2(i), 0.0f, 0.05f) << "knot " << i;
    // The last knot is at 1.99, so 1.995 also tests extrapolation.
    for (float x : {0.0f, 0.005f, 0.013f, 0.5f, 1.0049f, 1.99f, 1.995f})
        EXPECT_NEAR(At(k, x), 2.0 * x + 1.0, 2e-6) << "x " << x;
}

TEST(Spline, TwoKnotsInterpolateAndExtrapolateLinearly) {
    const Knots k = Fit({1, 2}, {3, 5});
    EXPECT_EQ(k.y2(1), 0.0f);
    EXPECT_EQ(k.y2(2), 0.0f);
    // The slope is 2 on both sides of the knots too: 2.5 gives 3 + 1.5 * 2 = 6, and 0.5 gives 2.
    const struct { float x, value; } cases[] = {{1, 3}, {1.25f, 3.5f}, {1.5f, 4}, {2, 5}, {2.5f, 6}, {4, 9}, {0.5f, 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(At(k, c.x), c.value) << "x " << c.x;
}

TEST(Spline, EndKnotsGiveTheirValuesExactlyAndInnerKnotsUpToRounding) {
    std::vector<float> times, values;
    for (int i = 0; i < 50; ++i) {
        times.push_back(static_cast<float>(0.37 + i / 60.0));
        values.push_back(static_cast<float>(100.0 * std::sin(i / 7.0) + 3.0 * i));
    }
    const Knots k = Fit(times, values);
    // The end knots are compared exactly, the inner ones only within a tolerance.
    EXPECT_EQ(At(k, times.front()), values.front());
    EXPECT_EQ(At(k, times.back()), values.back());
    for (std::size_t i = 1; i + 1 < times.size(); ++i) EXPECT_NEAR(At(k, times[i]), values[i], 1e-4) << "knot " << i;
}

TEST(Spline, BuildSplineTakesTheTimesAndTheChosenComponent) {
    c3d::PointSeries series;
    // Six samples are made but five are fitted below, so the count passed in, not the series
    // length, must decide the knots.
    for (int f = 0; f < 6; ++f) {
        c3d::PointSample s;
        s.X = static_cast<float>(f * f);
        s.Y = static_cast<float>(10 - f);
        s.Z = static_cast<float>(0.5 * f);
        s.Time = static_cast<float>(f * 0.01 + 0.2);
        series.Push(s);
    }
    const struct {
        int component;
        float (*pick)(const c3d::PointSample&);
    } cases[] = {
        {1, [](const c3d::PointSample& s) { return s.X; }}, {2, [](const c3d::PointSample& s) { return s.Y; }},
        {3, [](const c3d::PointSample& s) { return s.Z; }}, {0, [](const c3d::PointSample&) { return 0.0f; }},
        {4, [](const c3d::PointSample&) { return 0.0f; }},
    };
    // Components 0 and 4 lie outside X, Y and Z and must give zero values with the times kept.
    for (const auto& c : cases) {
        const gait::SplineCurve curve = gait::BuildSpline(series, 5, c.component);
        ASSERT_EQ(curve.Count, 5) << "component " << c.component;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(curve.Times(k), series(k).Time);
            EXPECT_EQ(curve.Values(k), c.pick(series(k))) << "component " << c.component << " knot " << k;
        }
        EXPECT_EQ(curve.SecondDerivatives.Items(), gait::SplineSecondDerivatives(curve.Times, curve.Values, 5).Items());
        EXPECT_EQ(gait::SplineValueAt(0.235f, curve),
                  gait::SplineInterpolate(0.235f, curve.Times, curve.Values, 5, curve.SecondDerivatives));
        if (c.component < 1 || c.component > 3) {
            // Zero knots give a zero curve everywhere, even at 0.3, beyond the last fitted time of
            // 0.24.
            for (float x : {0.2f, 0.215f, 0.24f, 0.3f}) EXPECT_EQ(gait::SplineValueAt(x, curve), 0.0f);
        }
    }
}

}  // namespace
