// What the pictures count and show beyond the reports: samples that are not
// valid break the time line and take their stride out of the mean, kinetics
// count only with plate contact, power is one panel, kinetics per kg.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/reports/GaitReports.h"
#include "plot/Painters.h"
#include "plot/RecordingCanvas.h"
#include "tests/plot/PlotFixtures.h"

namespace {

using testsupport::Xyz;

constexpr double kPi = std::numbers::pi;
constexpr int kFrames = 300;  // 100 Hz
// Left strides 0.5-1.5 s and 1.5-2.5 s (left foot off at 62 %), right 1.0-2.0 s.
const std::vector<c3dwriter::TrialEvent> kEvents = testsupport::AlternatingEvents(0.5, 1.0, 2);
// Frames 131-140 (1.30-1.39 s) of LKneeAngles are not valid: inside left stride 1 only.
constexpr int kGapFirst = 131, kGapLast = 140;

bool InLeftStance(double s) {
    const double cycle = s - 0.5 - std::floor(s - 0.5);
    return s >= 0.5 && s <= 2.5 && cycle <= 0.62;
}

// Points: 1 LKneeAngles (a sine plus 1 per second), 2 RKneeAngles, 3 LKneeMoment (a bump while the left
// foot stands, `momentPeak` high), 4 RKneeMoment (zero throughout: no plate), 5 LHipPower (Z only).
c3dwriter::C3dWriter ClinicalTrial(float momentPeak = 1500.0f) {
    const auto sine = [](double s) { return static_cast<float>(std::sin(2 * kPi * (s - 0.5))); };
    c3dwriter::C3dWriter w =
        testsupport::GaitTrial({{"LKneeAngles",
                                 [&](double s) {
                                     return Xyz{30 * sine(s) + static_cast<float>(s), 1, 2};
                                 }},
                                {"RKneeAngles",
                                 [&](double s) {
                                     return Xyz{30 * sine(s) + 40, 1, 2};
                                 }},
                                {"LKneeMoment",
                                 [=](double s) {
                                     return Xyz{InLeftStance(s) ? momentPeak * std::fabs(sine(s)) : 0.0f, 0, 0};
                                 }},
                                {"RKneeMoment",
                                 [](double) {
                                     return Xyz{0, 0, 0};
                                 }},
                                {"LHipPower",
                                 [&](double s) {
                                     return Xyz{0, 0, 2 * sine(s)};
                                 }}},
                               kEvents, kFrames);
    for (int k = kGapFirst; k <= kGapLast; ++k) w.points[static_cast<std::size_t>(((k - 1) * 5 + 0) * 4 + 3)] = -1;
    w.AddStrings("POINT", "ANGLE_UNITS", {"deg"});
    w.AddStrings("POINT", "MOMENT_UNITS", {"Nmm"});
    w.AddStrings("POINT", "POWER_UNITS", {"W"});
    return w;
}

const plot::SideCurves* SideOf(const plot::NormalizedModel& model, c3d::SideCode side) {
    for (const plot::SideCurves& s : model.Sides)
        if (s.Side == side) return &s;
    return nullptr;
}

TEST(ClinicalPictures, AStrideWithMissingSamplesIsDrawnApartAndLeftOutOfTheMean) {
    testsupport::OpenedCalcs t(ClinicalTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const plot::SideCurves* left = SideOf(model, c3d::SideCode::Left);
    const plot::SideCurves* right = SideOf(model, c3d::SideCode::Right);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Strides.size(), 1u);
    EXPECT_EQ(left->LeftOut.size(), 1u);
    EXPECT_EQ(left->Total, 2);
    EXPECT_EQ(plot::StrideCountText(*left), "n = 1 of 2 strides; 1 with missing samples");
    EXPECT_EQ(plot::StrideCountText(*right), "n = 1 of 1 stride");
    // The mean is the complete (second) stride alone, with no spread; the first one is kept to draw.
    const auto& complete = left->Strides[0][0];
    for (std::size_t j = 0; j < complete.size(); ++j) {
        EXPECT_EQ(left->Components[0].Mean[j], complete[j]);
        EXPECT_EQ(left->Components[0].Sd[j], 0.0f);
    }
    EXPECT_NEAR(complete[0], 1.5, 0.05);  // the second stride starts at 1.5 s
    EXPECT_NEAR(left->LeftOut[0][0][0], 0.5, 0.05);

    // The reports keep every stride, as stored.
    text::StringSink report;
    app::WriteNormalizedCurves(t.calcs, "LKneeAngles", report);
    EXPECT_NE(report.Text().find("LKneeAngles  Left Side #1"), std::string::npos);
    EXPECT_NE(report.Text().find("LKneeAngles  Left Side #2"), std::string::npos);
}

TEST(ClinicalPictures, MissingSamplesBreakTheTimeLine) {
    testsupport::OpenedCalcs t(ClinicalTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.opened.trial, "LKneeAngles");
    ASSERT_EQ(model.Panels.size(), 3u);
    for (const plot::TimeCurve& curve : model.Panels)
        for (std::size_t i = 0; i < curve.Values.size(); ++i) {
            const int frame = static_cast<int>(i) + 1;
            EXPECT_EQ(std::isnan(curve.Values[i]), frame >= kGapFirst && frame <= kGapLast) << frame;
        }
    plot::RecordingCanvas canvas;
    const auto frames = plot::PaintTimeSeries(canvas, {0, 0, 1200, 800}, model);
    ASSERT_EQ(frames.size(), 3u);
    // The curve's lines in the first panel: none has a point inside the gap, and the gap splits the line.
    const plot::Rect& area = frames[0].Area;
    int lines = 0;
    for (const plot::Drawn* line : canvas.Lines({20, 50, 140})) {
        if (!area.Contains(line->Points.front())) continue;
        ++lines;
        for (const plot::Point& p : line->Points) {
            const double seconds = frames[0].XFromDevice(p.X);
            EXPECT_FALSE(seconds > 1.30 + 0.001 && seconds < 1.39 - 0.001) << seconds;
        }
    }
    EXPECT_EQ(lines, 2);
}

TEST(ClinicalPictures, KineticsCountOnlyWithPlateContact) {
    testsupport::OpenedCalcs t(ClinicalTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeMoment");
    const plot::SideCurves* left = SideOf(model, c3d::SideCode::Left);
    const plot::SideCurves* right = SideOf(model, c3d::SideCode::Right);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Strides.size(), 2u);
    EXPECT_TRUE(right->Strides.empty());
    EXPECT_TRUE(right->LeftOut.empty());
    EXPECT_EQ(right->NoPlateContact, 1);
    EXPECT_EQ(plot::StrideCountText(*right), "n = 0 of 1 stride; no force-plate contact");
}

TEST(ClinicalPictures, KineticsPerKgAreShownInClinicalUnitsAndPowerIsOnePanel) {
    const struct {
        float peak;
        const char* unit;
        double shownPeak;
    } cases[] = {{1500.0f, "Nm/kg", 1.5}, {150000.0f, "Nmm", 150000.0}};
    for (const auto& c : cases) {
        testsupport::OpenedCalcs t(ClinicalTrial(c.peak));
        const plot::NormalizedModel moment = plot::BuildNormalized(t.calcs, "LKneeMoment");
        EXPECT_EQ(moment.Unit, c.unit);
        ASSERT_EQ(moment.Panels.size(), 3u);
        EXPECT_EQ(moment.Panels[0].StandardRange.has_value(), c.shownPeak < 10) << c.unit;
        const plot::SideCurves* left = SideOf(moment, c3d::SideCode::Left);
        ASSERT_TRUE(left);
        const auto& mean = left->Components[0].Mean;
        EXPECT_NEAR(*std::max_element(mean.begin(), mean.end()), c.shownPeak, c.shownPeak * 0.02) << c.unit;
    }
    testsupport::OpenedCalcs t(ClinicalTrial());
    const plot::NormalizedModel power = plot::BuildNormalized(t.calcs, "LHipPower");
    EXPECT_EQ(power.Unit, "W/kg");
    ASSERT_EQ(power.Panels.size(), 1u);
    EXPECT_EQ(power.Panels[0].Component, 2u);
    EXPECT_EQ(power.Panels[0].Up, "Gen");
    const plot::NormalizedModel knee = plot::BuildNormalized(t.calcs, "LKneeAngles");
    ASSERT_EQ(knee.Panels.size(), 3u);
    EXPECT_EQ(knee.Panels[0].Up, "Flex");
    EXPECT_EQ(knee.Panels[0].StandardRange, (std::pair{-15.0, 75.0}));
}

}  // namespace
