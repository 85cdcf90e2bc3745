// Stride measures, normalized curves and the small helpers of clsGcdCalcs.
#include <gtest/gtest.h>

#include <cmath>

#include "gait/clsGcdCalcs.h"
#include "tests/gait/GaitFixtures.h"

namespace {

using testsupport::GaitTrial;
using testsupport::OpenedTrial;
using testsupport::StillPoint;
using testsupport::TrackedPoint;
using testsupport::Xyz;

// L strike 1.00, R off 1.10, R strike 1.50, L off 1.62, L strike 2.00: one left stride.
const std::vector<c3dwriter::TrialEvent> kOneLeftStride = testsupport::AlternatingEvents(1.0, 1.0, 1);

// A toe moving steadily from `from` at 1 s to `to` at 2 s.
TrackedPoint MovingToe(const std::string& label, Xyz from, Xyz to) {
    // The returned function captures both points by value, because it is called after MovingToe
    // has returned. The time t is in seconds: a coordinate going from 100 to 1300 is 700 at 1.5 s.
    // Times outside 1 to 2 s are not clamped, so the toe keeps the same speed before and after the
    // stride.
    return {label, [from, to](double t) {
                Xyz p;
                for (int c = 0; c < 3; ++c) p[c] = static_cast<float>(from[c] + (to[c] - from[c]) * (t - 1.0));
                return p;
            }};
}

using Calcs = testsupport::OpenedCalcs;

// The stride lasts 1 s, so each percentage reads straight off the event times. Single support is
// the right foot's time in the air, 50 - 10 = 40. Double support is the rest of the left stance,
// 10 + (62 - 50) = 22. The trial has a heel but no toe markers, so none of these values may depend
// on the toes.
TEST(StrideMeasures, TimingOfTheWorkedStride) {
    Calcs c(GaitTrial({StillPoint("LHEE", {1, 2, 3})}, kOneLeftStride));
    ASSERT_EQ(c.calcs.ValidStrideCount(), 1);
    const gait::StrideMeasures m = c.calcs.GetStrideMeasures(1);
    EXPECT_EQ(m.Side, c3d::SideCode::Left);
    EXPECT_EQ(m.Number, 1);
    const struct {
        const char* name;
        float value, expected;
    } cases[] = {
        {"Stridetime", m.Stridetime, 1.0f},
        {"Cadence", m.Cadence, 1.0f},
        {"StepTimePct", m.StepTimePct, 50.0f},
        {"OppositeFootOffPct", m.OppositeFootOffPct, 10.0f},
        {"OppositeFootStrikePct", m.OppositeFootStrikePct, 50.0f},
        {"SameFootOffPct", m.SameFootOffPct, 62.0f},
        {"SingleSupportPct", m.SingleSupportPct, 40.0f},
        {"DoubleSupportPct", m.DoubleSupportPct, 22.0f},
        {"VideoRate", m.VideoRate, 100.0f},
    };
    for (const auto& k : cases) EXPECT_NEAR(k.value, k.expected, 1e-4) << k.name;
}

// The left toe moves 1200 along the walk and 20 across it, so the stride is sqrt(1440400) * 1.005,
// about 1206.17. For the step, the right toe at (700, 300) is 600 and 200 away from the left toe's
// start at (100, 500), which gives about 635.62. One missing toe is enough to lose the axis and
// all lengths.
TEST(StrideMeasures, LengthsAndAxisFromTheToeMarkers) {
    const double expectedStride = std::sqrt(1200.0 * 1200.0 + 20.0 * 20.0) * 1.005f;
    const struct {
        const char* name;
        std::vector<TrackedPoint> points;
        int axis;
        bool lengths;
    } cases[] = {
        {"along X", {MovingToe("LTOE", {100, 500, 0}, {1300, 520, 0}), StillPoint("RTOE", {700, 300, 0})}, 1, true},
        {"along Y", {MovingToe("LTOE", {500, 100, 0}, {520, 1300, 0}), StillPoint("RTOE", {300, 700, 0})}, 2, true},
        {"no RTOE", {MovingToe("LTOE", {100, 500, 0}, {1300, 520, 0})}, 0, false},
        {"no LTOE", {StillPoint("RTOE", {700, 300, 0})}, 0, false},
    };
    // Filled by the "along X" case and read by "along Y", so "along X" must stay earlier in the
    // table.
    gait::StrideMeasures alongX;
    for (const auto& k : cases) {
        Calcs c(GaitTrial(k.points, kOneLeftStride));
        const gait::StrideMeasures m = c.calcs.GetStrideMeasures(1);
        EXPECT_EQ(m.ProgressionAxis, k.axis) << k.name;
        // Timing must come out the same in the cases without a toe marker.
        EXPECT_NEAR(m.SameFootOffPct, 62.0f, 1e-4) << k.name;
        if (k.lengths) {
            EXPECT_NEAR(m.StrideLength, expectedStride, 0.01) << k.name;
            // The literal pins the result apart from the formula above, which would follow a
            // mistake made in both places.
            EXPECT_NEAR(m.StrideLength, 1206.17, 0.005) << k.name;
            // Step: opposite toe at the opposite strike against the own toe at the start.
            EXPECT_NEAR(m.StepLength, std::sqrt(600.0 * 600.0 + 200.0 * 200.0) * 1.005f, 0.01) << k.name;
            // Exact on purpose: the division is done in double and only then narrowed to float.
            EXPECT_EQ(m.Speed, static_cast<float>(static_cast<double>(m.StrideLength) / m.Stridetime)) << k.name;
        } else {
            EXPECT_EQ(m.StrideLength, 0.0f) << k.name;
            EXPECT_EQ(m.StepLength, 0.0f) << k.name;
            EXPECT_EQ(m.Speed, 0.0f) << k.name;
        }
        if (k.axis == 1) alongX = m;
        if (k.axis == 2) {
            // The second trial swaps X and Y, so the same squares are summed and the lengths must
            // agree to the last bit.
            EXPECT_EQ(m.StrideLength, alongX.StrideLength);
            EXPECT_EQ(m.StepLength, alongX.StepLength);
        }
    }
}

TEST(NormalizedCurve, SamplesTheLabelsSplinesOverTheStride) {
    const TrackedPoint knee{"LKneeAngles", [](double t) {
                                return Xyz{static_cast<float>(40 * std::sin(6 * t)), static_cast<float>(5 * t * t),
                                           static_cast<float>(std::cos(3 * t))};
                            }};
    Calcs c(GaitTrial({StillPoint("LHEE", {0, 0, 0}), knee}, kOneLeftStride));
    // The blanks and lower case check that the label is matched without regard to either.
    const gait::NormalizedCurve curve = c.calcs.GetNormalizedCurve(" lkneeangles ", 1);
    ASSERT_EQ(curve.Count(), gait::kCurveSamples);

    // The definition, per call: the label's whole series and three fresh fits.
    const c3d::PointSeries series = c.opened.trial.GetPointSeriesByLabel("LKneeAngles");
    const int n = c.opened.trial.Header().PointFrameCount;
    const gait::SplineCurve x = gait::BuildSpline(series, n, 1), y = gait::BuildSpline(series, n, 2),
                            z = gait::BuildSpline(series, n, 3);
    EXPECT_EQ(curve(1).Time, 1.0f);
    // Sample 51 lies 50 steps of 0.02 s after the strike at 1 s. The tolerance is there because
    // 0.02f is not exactly 0.02.
    EXPECT_NEAR(curve(51).Time, 2.0f, 1e-6);
    for (int j = 1; j <= gait::kCurveSamples; ++j) {
        const gait::NormalizedSample& s = curve(j);
        // The step is the float 0.02f widened to double, and the sum is narrowed once at the end.
        // Another order of rounding could change the last bit and, with it, the spline values
        // compared exactly below.
        EXPECT_EQ(s.Time, static_cast<float>(static_cast<double>(0.02f) * (j - 1) + 1.0)) << j;
        EXPECT_EQ(s.X, gait::SplineValueAt(s.Time, x)) << j;
        EXPECT_EQ(s.Y, gait::SplineValueAt(s.Time, y)) << j;
        EXPECT_EQ(s.Z, gait::SplineValueAt(s.Time, z)) << j;
        // The checks above compare spline with spline; this one holds the curve against the
        // function that made the marker.
        EXPECT_NEAR(s.X, 40 * std::sin(6 * s.Time), 0.05) << j;
    }
    // The same request again, now from the fitted splines, gives the same curve.
    const gait::NormalizedCurve again = c.calcs.GetNormalizedCurve("LKneeAngles", 1);
    for (int j = 1; j <= gait::kCurveSamples; ++j) EXPECT_EQ(again(j).X, curve(j).X);

    for (const gait::NormalizedSample& s : c.calcs.GetNormalizedCurve("RKneeAngles", 1)) {
        EXPECT_EQ(s.X, 0.0f);
        EXPECT_EQ(s.Y, 0.0f);
        EXPECT_EQ(s.Z, 0.0f);
        EXPECT_EQ(s.Time, 0.0f);
    }
    // Without this count, an empty curve would pass the loop above unnoticed.
    EXPECT_EQ(c.calcs.GetNormalizedCurve("RKneeAngles", 1).Count(), gait::kCurveSamples);
}

TEST(KneeMoment, ValidWhenAtMostTenSamplesAlongTheWalkAreNearZero) {
    // Samples fall on the odd frames 101..201. A moment of slope 1e-4 / 10.5
    // per frame is near zero within 10.5 frames of its crossing: 10 samples
    // around frame 150, 11 around frame 151.
    const auto crossing = [](const std::string& label, double frame, int component) {
        return TrackedPoint{label, [frame, component](double t) {
                                Xyz p{50, 50, 50};
                                // Frame 1 is at 0 s, so t * 100 + 1 is the frame number. Around
                                // frame 150 the odd frames 141 to 159 lie at most 9 away, which
                                // makes 10; around 151, frames 141 to 161 lie at most 10 away,
                                // which makes 11. The half frame in 10.5 keeps every sample off
                                // the limit itself. The component counts from 0 here, while
                                // ProgressionAxis counts from 1.
                                p[component] = static_cast<float>((t * 100 + 1 - frame) * 1e-4 / 10.5);
                                return p;
                            }};
    };
    const TrackedPoint alongX[] = {MovingToe("LTOE", {100, 500, 0}, {1300, 520, 0}), StillPoint("RTOE", {700, 300, 0})};
    const TrackedPoint alongY[] = {MovingToe("LTOE", {500, 100, 0}, {520, 1300, 0}), StillPoint("RTOE", {300, 700, 0})};
    const struct {
        const char* name;
        std::vector<TrackedPoint> points;
        bool valid;
    } cases[] = {
        {"10 near zero", {alongX[0], alongX[1], crossing("LKneeMoment", 150, 0)}, true},
        {"11 near zero", {alongX[0], alongX[1], crossing("LKneeMoment", 151, 0)}, false},
        {"crossing on Y, walking along X", {alongX[0], alongX[1], crossing("LKneeMoment", 151, 1)}, true},
        {"crossing on Y, walking along Y", {alongY[0], alongY[1], crossing("LKneeMoment", 151, 1)}, false},
        {"no toe markers: every sample counts as 0", {StillPoint("LKneeMoment", {50, 50, 50})}, false},
        {"right knee moment only", {alongX[0], alongX[1], StillPoint("RKneeMoment", {50, 50, 50})}, false},
    };
    for (const auto& k : cases) {
        Calcs c(GaitTrial(k.points, kOneLeftStride));
        // Stride 1 is a left stride, so a right knee moment cannot make it valid, even one far
        // from zero throughout.
        EXPECT_EQ(c.calcs.KneeMomentIsValid(1), k.valid) << k.name;
    }
}

TEST(GaitHelpers, PelvisAnglesSideNamesAndComponents) {
    const struct {
        const char* label;
        bool pelvis;
    } labels[] = {{"LPelvisAngles", true},
                  {"RPelvisAngles", true},
                  {"rpelvisangles", true},
                  {"PelvisAngles", false},
                  {"LHipAngles", false}};
    for (const auto& k : labels) {
        // The trial has no events, so the answer must come from the labels alone, without any
        // stride.
        Calcs c(GaitTrial({StillPoint(k.label, {0, 0, 0})}, {}));
        EXPECT_EQ(c.calcs.HasPelvisAngles(), k.pelvis) << k.label;
    }
    const std::pair<int, const char*> sides[] = {{1, "Left"}, {2, "Right"}, {0, "None"}, {3, "None"}, {-1, "None"}};
    // The cast lets numbers outside the named sides through, and they must read as "None".
    for (const auto& [side, name] : sides) EXPECT_EQ(c3d::SideName(static_cast<c3d::SideCode>(side)), name) << side;
    // The fourth field is 9 so that component 4 answering 0 shows that it is not read as a
    // component.
    const gait::NormalizedSample s{1.5f, -2.5f, 3.5f, 9.0f};
    const std::pair<int, float> components[] = {{1, 1.5f}, {2, -2.5f}, {3, 3.5f}, {0, 0.0f}, {4, 0.0f}};
    for (const auto& [component, value] : components) EXPECT_EQ(gait::ComponentValue(s, component), value) << component;
}

}  // namespace
