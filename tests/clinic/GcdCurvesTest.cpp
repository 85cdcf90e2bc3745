#include "clinic/GcdCurves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/gait/GaitFixtures.h"

namespace clinic {
namespace {

using testsupport::TrackedPoint;
using testsupport::Xyz;

TEST(GcdCurves, AWrittenFileGivesBackItsLabelsComponentsAndValues) {
    // Toe markers walking along X, so that the first key holds X.
    const std::vector<TrackedPoint> points{
        {"LTOE",
         [](double t) {
             return Xyz{static_cast<float>(1200 * t), 500, 0};
         }},
        {"RTOE",
         [](double t) {
             return Xyz{static_cast<float>(600 + 1200 * t), 500, 0};
         }},
        {"LKneeAngles",
         [](double t) {
             return Xyz{static_cast<float>(30 * t), static_cast<float>(-2 * t), 7};
         }},
        {"LKneeMoment",
         [](double t) {
             return Xyz{static_cast<float>(900 * std::sin(t)), 250, -40};
         }},
    };
    testsupport::OpenedCalcs t(testsupport::GaitTrial(points, testsupport::AlternatingEvents(1.0, 1.0, 1)));
    const std::string name = t.calcs.StrideGcdFileName(1);
    ASSERT_TRUE(t.calcs.WriteStrideGcdFile(1, name).Written);
    const std::string text = testsupport::ReadFileBytes(name);

    const std::vector<GcdStrideCurve> curves = GcdFileCurves(text);
    ASSERT_EQ(curves.size(), 6u);
    const gait::NormalizedCurve angles = t.calcs.GetNormalizedCurve("LKneeAngles", 1);
    const gait::NormalizedCurve moments = t.calcs.GetNormalizedCurve("LKneeMoment", 1);
    for (std::size_t i = 0; i < 6; ++i) {
        const GcdStrideCurve& c = curves[i];
        EXPECT_EQ(c.Side, c3d::SideCode::Left);
        EXPECT_EQ(c.Label, i < 3 ? "LKneeAngles" : "LKneeMoment");
        EXPECT_EQ(c.Component, static_cast<int>(i % 3) + 1);
        for (int j = 1; j <= gait::kCurveSamples; ++j) {
            const gait::NormalizedSample& s = i < 3 ? angles(j) : moments(j);
            const float expected = c.Component == 1 ? s.X : c.Component == 2 ? s.Y : s.Z;
            // Seven significant digits in the file, and the moment's factor undone.
            EXPECT_NEAR(c.Curve[static_cast<std::size_t>(j - 1)], expected, 2e-6 * (1 + std::fabs(expected)))
                << c.Label << " " << c.Component << " " << j;
        }
    }

    // A file cut inside its last section keeps the complete ones.
    EXPECT_EQ(GcdFileCurves(text.substr(0, text.size() - 20)).size(), 5u);
    // A key outside the table, or a section broken by a text, gives nothing of its own.
    std::string other = text;
    other.replace(other.find("!LeftKneeValgVar\r\n"), 16, "!LeftUnknownKeyX");
    other.replace(other.find("\r\n", other.find("!LeftKneeRotation\r\n") + 20), 2, "\r\nabc\r\n");
    const std::vector<GcdStrideCurve> kept = GcdFileCurves(other);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].Component, 1);
    EXPECT_EQ(kept[1].Label, "LKneeMoment");
}

}  // namespace
}  // namespace clinic
