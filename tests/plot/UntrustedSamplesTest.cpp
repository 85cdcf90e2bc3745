// Samples that are no measurement beside those the residual marks: a
// coordinate that is not a finite number, and the frames past the end of a
// file cut short. The pictures take them as gaps, like any sample that is not
// valid, and nothing they hand a back end is anything but a finite number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "plot/PlotContent.h"
#include "plot/RecordingCanvas.h"
#include "tests/plot/PlotFixtures.h"

namespace {

using testsupport::Xyz;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Left strides 0.5-1.5 s and 1.5-2.5 s, right 1.0-2.0 s.
const std::vector<c3dwriter::TrialEvent> kEvents = testsupport::AlternatingEvents(0.5, 1.0, 2);

int FrameAt(double seconds) { return static_cast<int>(std::lround(seconds * 100)) + 1; }

float Knee(double s) { return static_cast<float>(30 * std::sin(2 * std::numbers::pi * (s - 0.5)) + s); }

// LKneeAngles with X infinite on frame 131 and Y not a number on 132 (1.30 and
// 1.31 s, inside the first left stride) where broken; RKneeAngles 40 above it.
c3dwriter::C3dWriter Knees(bool broken) {
    return testsupport::GaitTrial(
        {{"LKneeAngles",
          [=](double s) {
              const int frame = FrameAt(s);
              return Xyz{broken && frame == 131 ? kInf : Knee(s), broken && frame == 132 ? kNan : 1.0f, 2};
          }},
         {"RKneeAngles",
          [](double s) {
              return Xyz{Knee(s) + 40, 1, 2};
          }}},
        kEvents);
}

void ExpectAllFinite(const plot::RecordingCanvas& canvas, const char* picture) {
    int points = 0;
    for (const plot::Drawn& item : canvas.Items())
        for (const plot::Point& p : item.Points) {
            ++points;
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << picture;
        }
    EXPECT_GT(points, 0) << picture;
}

// Every picture of the label, painted.
void ExpectEveryPictureFinite(const c3d::modKelvane& trial, const std::string& path, const std::string& label) {
    for (const plot::PlotKind kind : {plot::PlotKind::OverTime, plot::PlotKind::Normalized, plot::PlotKind::Report}) {
        const plot::PlotContent content = plot::BuildPlot(trial, {kind, label}, path);
        for (int page = 0; page < plot::PageCount(content); ++page) {
            plot::RecordingCanvas canvas;
            plot::PaintPlot(canvas, {0, 0, 1200, 800}, content, std::nullopt, page);
            ExpectAllFinite(canvas, label.c_str());
        }
    }
}

const plot::SideCurves& SideOf(const plot::NormalizedModel& model, c3d::SideCode side) {
    for (const plot::SideCurves& s : model.Sides)
        if (s.Side == side) return s;
    ADD_FAILURE() << "no side";
    return model.Sides.at(0);
}

plot::NormalizedModel NormalizedOf(const testsupport::OpenedTrial& t, const std::string& label) {
    return std::get<plot::NormalizedModel>(plot::BuildPlot(t.trial, {plot::PlotKind::Normalized, label}, t.path));
}

TEST(UntrustedSamples, ASampleThatIsNotANumberIsAGapAndLeavesOnlyItsStrideOut) {
    testsupport::OpenedTrial broken(Knees(true)), whole(Knees(false));
    const plot::TimeSeriesModel series = plot::BuildTimeSeries(broken.trial, "LKneeAngles");
    ASSERT_EQ(series.Panels.size(), 3u);
    for (const plot::TimeCurve& curve : series.Panels)
        for (std::size_t i = 0; i < curve.Values.size(); ++i)
            EXPECT_EQ(std::isnan(curve.Values[i]), i + 1 == 131 || i + 1 == 132) << curve.Name << " " << i + 1;

    // The first left stride holds the samples: out of the mean. The others keep
    // the curves of the whole trial; the report's spline, through every sample
    // as stored, is not a number along its whole length.
    const plot::NormalizedModel model = NormalizedOf(broken, "LKneeAngles");
    const plot::NormalizedModel reference = NormalizedOf(whole, "LKneeAngles");
    const plot::SideCurves& left = SideOf(model, c3d::SideCode::Left);
    EXPECT_EQ(plot::StrideCountText(left), "n = 1 of 2 strides; 1 with missing samples");
    ASSERT_EQ(left.Strides.size(), 1u);
    ASSERT_EQ(left.LeftOut.size(), 1u);
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t j = 0; j < gait::kCurveSamples; ++j) {
            EXPECT_NEAR(left.Strides[0][c][j], SideOf(reference, c3d::SideCode::Left).Strides[1][c][j], 1e-3);
            EXPECT_TRUE(std::isfinite(left.LeftOut[0][c][j]));
            EXPECT_NEAR(SideOf(model, c3d::SideCode::Right).Strides.at(0)[c][j],
                        SideOf(reference, c3d::SideCode::Right).Strides.at(0)[c][j], 1e-6);
        }
    testsupport::OpenedCalcs asStored(Knees(true));
    EXPECT_TRUE(std::isnan(asStored.calcs.GetNormalizedCurve("LKneeAngles", 3)(1).X));

    ExpectEveryPictureFinite(broken.trial, broken.path, "LKneeAngles");
}

TEST(UntrustedSamples, TheFramesPastTheEndOfAFileCutShortAreGaps) {
    c3dwriter::Layout layout;
    std::vector<uint8_t> bytes = Knees(false).Build(&layout);
    bytes.resize(layout.dataOffset + 180 * 32 + 10);  // frame 181 half there
    testsupport::OpenedTrial cut(bytes);
    ASSERT_EQ(cut.trial.FramesInFile(), 180);
    for (const plot::TimeCurve& curve : plot::BuildTimeSeries(cut.trial, "LKneeAngles").Panels)
        for (std::size_t i = 0; i < curve.Values.size(); ++i)
            EXPECT_EQ(std::isnan(curve.Values[i]), i + 1 > 180) << curve.Name << " " << i + 1;
    // The second left stride (to frame 251) and the right one (to 201) reach into them.
    const plot::NormalizedModel model = NormalizedOf(cut, "LKneeAngles");
    EXPECT_EQ(plot::StrideCountText(SideOf(model, c3d::SideCode::Left)), "n = 1 of 2 strides; 1 with missing samples");
    EXPECT_EQ(plot::StrideCountText(SideOf(model, c3d::SideCode::Right)), "n = 0 of 1 stride; 1 with missing samples");
    ExpectEveryPictureFinite(cut.trial, cut.path, "LKneeAngles");
}

// Analog samples carry no residual: a frame the file does not hold and a value
// that is no finite number in units (stored 1000 and more, at a scale of 1e36)
// are its gaps. AnalogTrial's EMG1 holds 1000 (k - 1) + 10 (s - 1) in sample s of frame k.
TEST(UntrustedSamples, AnalogGapsAreMissingFramesAndValuesThatAreNoNumberInUnits) {
    c3dwriter::Layout layout;
    std::vector<uint8_t> cutBytes = testsupport::AnalogTrial().Build(&layout);
    cutBytes.resize(layout.dataOffset + 3 * 104 + 50);  // a frame: 3 points of 8 bytes, 4 x 10 samples of 2
    c3dwriter::C3dWriter scaled = testsupport::AnalogTrial();
    scaled.AddReals("ANALOG", "SCALE", {1e36f, 1e36f, 1e36f, 1e36f});
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int firstGapFrame;
    } cases[] = {{"cut in frame 4", cutBytes, 4}, {"scaled past what a float holds", scaled.Build(), 2}};
    for (const auto& c : cases) {
        testsupport::OpenedTrial t(c.bytes);
        ASSERT_EQ(t.code, c3d::kOpenOk) << c.what;
        const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "EMG1");
        ASSERT_EQ(model.Panels.size(), 1u);
        const std::vector<float>& values = model.Panels[0].Values;
        ASSERT_EQ(values.size(), 50u);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(std::isnan(values[i]), static_cast<int>(i / 10) + 1 >= c.firstGapFrame) << c.what << " " << i;
        plot::RecordingCanvas canvas;
        plot::PaintTimeSeries(canvas, {0, 0, 800, 600}, model);
        ExpectAllFinite(canvas, c.what);
    }
}

}  // namespace
