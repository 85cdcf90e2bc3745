/*
 * Checks the gait scores against distances that can be worked out by hand. NineNorms builds a norm
 * for each variable, and NormMeans turns those means into a side that scores zero. The tests then
 * shift curves by constants or remove them, so a variable's score is the size of its shift and the
 * combined scores are root mean squares over the variables present.
 */
#include "clinic/GaitProfileScore.h"

#include <cmath>

#include <gtest/gtest.h>

namespace clinic {
namespace {

CycleCurve Wave(double amplitude, double offset) {
    CycleCurve c{};
    for (std::size_t j = 0; j < c.size(); ++j)
        c[j] = static_cast<float>(offset + amplitude * std::sin(static_cast<double>(j) * 0.12));
    return c;
}

// Norms of the nine variables: a different wave for each.
NormalData NineNorms() {
    std::vector<NormCurve> curves;
    double amplitude = 5;
    for (const GaitVariable& v : GaitProfileVariables()) {
        // The amplitudes run 5, 8, 11 and so on, so a curve compared with another variable's norm
        // would not score zero.
        curves.push_back({std::string(v.Label), v.Component, {Wave(amplitude, 0), {}}, 20, 5});
        amplitude += 3;
    }
    return NormalData(std::move(curves));
}

SideCurves NormMeans(const NormalData& norms) {
    SideCurves curves;
    for (std::size_t v = 0; v < kGaitVariableCount; ++v) {
        const GaitVariable& var = GaitProfileVariables()[v];
        // The result of Find is dereferenced unchecked, so the norms passed in must hold all nine
        // variables.
        curves[v] = norms.Find(var.Label, var.Component)->Curve.Mean;
    }
    return curves;
}

TEST(GaitProfileScore, ScoresMeasureTheDistanceFromTheNormMean) {
    const NormalData norms = NineNorms();
    SideCurves left = NormMeans(norms);
    const SideProfile normal = ScoreSide(left, norms);
    EXPECT_EQ(normal.Variables, 9);
    EXPECT_NEAR(*normal.Gps, 0.0, 1e-9);

    const double c = 6.0;
    const std::size_t knee = 6;
    // The shift below relies on index 6 being the knee; a reordered variable list stops the test
    // here.
    ASSERT_EQ(GaitProfileVariables()[knee].Name, "Knee Flexion");
    for (float& x : *left[knee]) x = static_cast<float>(x + c);
    const SideProfile shifted = ScoreSide(left, norms);
    EXPECT_NEAR(*shifted.Scores[knee], c, 1e-5);
    EXPECT_NEAR(*shifted.Scores[0], 0.0, 1e-9);
    // One variable off by 6 among nine gives sqrt(36 / 9) = 2, which is c / 3.
    EXPECT_NEAR(*shifted.Gps, c / 3, 1e-5);
}

TEST(GaitProfileScore, MissingVariablesAreLeftOutAndThePelvisCountsOnceOverall) {
    const NormalData norms = NineNorms();
    SideCurves left = NormMeans(norms);
    SideCurves right = NormMeans(norms);
    left[7].reset();  // no ankle
    left[8].reset();  // no foot progression
    for (std::size_t v = 0; v < kGaitVariableCount; ++v)
        for (float& x : *right[v]) x += 2.0f;
    for (float& x : *left[0]) x += 4.0f;  // left pelvic tilt

    const GaitProfile profile = ScoreProfile(left, right, norms);
    EXPECT_EQ(profile.Left.Variables, 7);
    EXPECT_FALSE(profile.Left.Scores[7]);
    // Seven variables remain, and only the pelvic tilt is off, by 4. Dividing by nine would count
    // the two missing curves as perfect.
    EXPECT_NEAR(*profile.Left.Gps, std::sqrt(16.0 / 7), 1e-5);
    EXPECT_NEAR(*profile.Right.Gps, 2.0, 1e-5);
    // Left: 3 pelvic + 4 others; right: its 6 non-pelvic variables at 2.
    EXPECT_NEAR(*profile.Overall, std::sqrt((16.0 + 6 * 4.0) / 13), 1e-5);

    const GaitProfile rightOnly = ScoreProfile(SideCurves{}, right, norms);
    EXPECT_FALSE(rightOnly.Left.Gps);
    // With no left side the right's variables, all off by 2, decide the overall score; with
    // neither side there is none.
    EXPECT_NEAR(*rightOnly.Overall, 2.0, 1e-5);
    EXPECT_FALSE(ScoreProfile(SideCurves{}, SideCurves{}, norms).Overall);
}

}  // namespace
}  // namespace clinic
