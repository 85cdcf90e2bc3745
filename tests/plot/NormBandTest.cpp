// The lab's normal data in the pictures, read back from a recording canvas:
// the grey band where mean ± SD says, its legend, the note where the norms
// lack the label, and the report's profile page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "plot/CyclePanel.h"
#include "plot/NormalDataPlot.h"
#include "plot/RecordingCanvas.h"
#include "plot/Text.h"
#include "tests/plot/PlotFixtures.h"

namespace {

constexpr plot::Rect kArea{0, 0, 1200, 800};
constexpr double kNormSd = 3;

// Knee flexion norms: a slow wave of 20 degrees about 15, SD 3; nothing of Y and Z.
clinic::NormalData KneeNorms(const std::string& label = "KneeAngles") {
    clinic::MeanAndSd curve;
    for (std::size_t j = 0; j < curve.Mean.size(); ++j) {
        curve.Mean[j] = static_cast<float>(15 + 20 * std::cos(static_cast<double>(j) * 0.1));
        curve.Sd[j] = static_cast<float>(kNormSd);
    }
    return clinic::NormalData({{label, 1, curve, 12, 4}});
}

double CyclePct(std::size_t j) { return 100.0 * static_cast<double>(j) / (gait::kCurveSamples - 1); }

TEST(NormBand, LiesWhereMeanAndSdSayWithItsLabelAndN) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const clinic::NormalData norms = KneeNorms();
    model.Band = plot::BandFor(model, norms);
    plot::RecordingCanvas canvas;
    const std::vector<plot::PanelFrame> frames = plot::PaintNormalized(canvas, kArea, model);
    ASSERT_EQ(frames.size(), 3u);

    // One band, in the sagittal panel only, under the sides' curves.
    const std::vector<const plot::Drawn*> bands = canvas.Fills(plot::kNormBandGrey);
    std::vector<const plot::Drawn*> polygons;
    for (const plot::Drawn* d : bands)
        if (d->Points.size() == 2 * gait::kCurveSamples) polygons.push_back(d);
    ASSERT_EQ(polygons.size(), 1u);
    const plot::PanelFrame& sagittal = frames[0];
    const clinic::MeanAndSd& norm = norms.Curves()[0].Curve;
    for (std::size_t j = 0; j < gait::kCurveSamples; ++j) {
        SCOPED_TRACE(j);
        const plot::Point upper = polygons[0]->Points[j];
        const plot::Point lower = polygons[0]->Points[2 * gait::kCurveSamples - 1 - j];
        EXPECT_NEAR(upper.X, sagittal.XToDevice(CyclePct(j)), 1e-6);
        EXPECT_NEAR(upper.Y, sagittal.YToDevice(norm.Mean[j] + kNormSd), 1e-3);
        EXPECT_NEAR(lower.Y, sagittal.YToDevice(norm.Mean[j] - kNormSd), 1e-3);
        EXPECT_GE(upper.Y, sagittal.Area.Top);
        EXPECT_LE(lower.Y, sagittal.Area.Bottom());
    }
    const auto first = [&](const plot::Drawn* d) { return d - canvas.Items().data(); };
    EXPECT_LT(first(polygons[0]), first(canvas.Fills(plot::SideColor(c3d::SideCode::Left).WithAlpha(45))[0]));
    EXPECT_EQ(canvas.Texts(plot::ToWinAnsi("normal KneeAngles ± 1 SD (n = 12)")).size(), 1u);
}

TEST(NormBand, ALabelTheNormsLackDrawsNoBandAndSaysSo) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    model.Band = plot::BandFor(model, KneeNorms("HipAngles"));
    plot::RecordingCanvas canvas;
    plot::PaintNormalized(canvas, kArea, model);
    EXPECT_TRUE(canvas.Fills(plot::kNormBandGrey).empty());
    EXPECT_EQ(canvas.Texts("no normal data for this label").size(), 1u);
}

TEST(MovementAnalysisProfile, IsTheReportsLastPageWithTheTrialsScores) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    plot::PlotContent content = plot::BuildReport(t.calcs, t.opened.path);
    const int pages = plot::PageCount(content);
    plot::AddNormalData(content, t.opened.trial, KneeNorms(), "norms.csv");
    ASSERT_EQ(plot::PageCount(content), pages + 1);
    plot::RecordingCanvas canvas;
    plot::PaintReportPage(canvas, std::get<plot::ReportModel>(content), pages);

    // Knee flexion only: the left mean is the 10-degree sine (strides at -2 and +2), the right stands at 40,
    // against the norm mean; each side's GPS is its one score.
    const clinic::NormalData norms = KneeNorms();
    const clinic::MeanAndSd& norm = norms.Curves()[0].Curve;
    double left = 0, right = 0;
    for (std::size_t j = 0; j < gait::kCurveSamples; ++j) {
        const double sine = testsupport::kSineAmplitude * std::sin(2 * std::numbers::pi * CyclePct(j) / 100);
        left += std::pow(sine - norm.Mean[j], 2);
        right += std::pow(testsupport::kRightLevel - norm.Mean[j], 2);
    }
    // The bars' numbers, one decimal; the left mean's last sample is the next stride's first: 0.1 of room.
    const auto barsShowing = [&](double score) {
        int count = 0;
        for (const plot::Drawn& d : canvas.Items()) {
            if (d.What != plot::Drawn::Kind::Text || d.Run.Chars.find('.') == std::string::npos) continue;
            count += std::fabs(std::atof(d.Run.Chars.c_str()) - score) <= 0.1;
        }
        return count;
    };
    EXPECT_EQ(barsShowing(std::sqrt(left / gait::kCurveSamples)), 2);   // knee flexion and GPS
    EXPECT_EQ(barsShowing(std::sqrt(right / gait::kCurveSamples)), 2);  // of each side
    EXPECT_EQ(canvas.Texts("Gait report: Movement Analysis Profile").size(), 1u);
    bool shortfall = false;
    for (const plot::Drawn& d : canvas.Items())
        shortfall =
            shortfall || d.Run.Chars.find("Left: 1 of 9 variables, right: 1 of 9 variables") != std::string::npos;
    EXPECT_TRUE(shortfall);
    const plot::Color line{60, 60, 60};
    EXPECT_EQ(canvas.Lines(line).size(), 3u);  // knee flexion, GPS, and the key
}

}  // namespace
