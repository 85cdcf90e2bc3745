// The system's PNG back end (Qt on Linux, GDI+ on Windows): the mean line and
// band and the event lines of a trial whose curves are known, probed in the
// PNG as a user sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plot/PictureFile.h"
#include "tests/plot/PngPixels.h"

namespace {

using testsupport::IsGreenish;
using testsupport::IsReddish;

constexpr plot::PixelSize kSize{1200, 800};

// The content drawn to a PNG by the Qt back end, and the frames of its panels.
std::unique_ptr<testsupport::PngPixels> Png(const plot::PlotContent& content, std::vector<plot::PanelFrame>& frames) {
    const plot::PictureLayout layout = plot::LayoutFor(content, kSize);
    const std::string png = plot::RenderPng(layout, [&](plot::Canvas& canvas, int page) {
        frames =
            plot::PaintPlot(canvas, {0, 0, layout.Logical.Width, layout.Logical.Height}, content, std::nullopt, page);
    });
    return testsupport::DecodePng(png);
}

TEST(Png, MeanLineAndBandLieWhereTheStridesPutThem) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    std::vector<plot::PanelFrame> frames;
    const std::unique_ptr<testsupport::PngPixels> png = Png(plot::BuildNormalized(t.calcs, "LKneeAngles"), frames);
    ASSERT_TRUE(png);
    const testsupport::PngPixels& image = *png;
    ASSERT_EQ(image.Width(), kSize.Width);
    ASSERT_EQ(frames.size(), 3u);
    const plot::PanelFrame& sagittal = frames[0];
    const double sd = testsupport::kStrideOffset * std::sqrt(2.0);
    // Columns where the sine is not steep, so that a column crosses each line in a few pixels.
    for (double pct : {20.0, 24.0, 28.0, 72.0, 76.0, 80.0}) {
        SCOPED_TRACE(pct);
        const int x = static_cast<int>(std::lround(sagittal.XToDevice(pct)));
        const double mean = testsupport::kSineAmplitude * std::sin(2 * std::numbers::pi * pct / 100);
        // The thick mean is the only line drawn in the full colour; the band is a pale tint.
        int top = -1, bottom = -1, strongTop = -1, strongBottom = -1;
        for (int y = static_cast<int>(sagittal.Area.Top) + 1; y < sagittal.Area.Bottom(); ++y) {
            const testsupport::Rgb pixel = image.At(x, y);
            if (!IsReddish(pixel, 15)) continue;
            if (top < 0) top = y;
            bottom = y;
            if (pixel.G >= 90) continue;
            if (strongTop < 0) strongTop = y;
            strongBottom = y;
        }
        ASSERT_GE(strongTop, 0);
        EXPECT_NEAR((strongTop + strongBottom) / 2.0, sagittal.YToDevice(mean), 1.5);
        EXPECT_NEAR(top, sagittal.YToDevice(mean + sd), 2.0);
        EXPECT_NEAR(bottom, sagittal.YToDevice(mean - sd), 2.0);
        EXPECT_TRUE(IsGreenish(image.At(x, static_cast<int>(sagittal.YToDevice(testsupport::kRightLevel))), 60));
    }
}

// Share of the column's pixels in the side's colour (by more than margin), at the best of the
// columns within reach of the one x lies in.
double ColouredShare(const testsupport::PngPixels& image, const plot::PanelFrame& frame, double x, bool left,
                     int reach = 1, int margin = 60) {
    double best = 0;
    for (int dx = -reach; dx <= reach; ++dx) {
        const int column = static_cast<int>(std::floor(x)) + dx;
        int coloured = 0, all = 0;
        for (int y = static_cast<int>(frame.Area.Top) + 2; y < frame.Area.Bottom() - 1; ++y, ++all) {
            const testsupport::Rgb pixel = image.At(column, y);
            if (left ? IsReddish(pixel, margin) : IsGreenish(pixel, margin)) ++coloured;
        }
        best = std::max(best, static_cast<double>(coloured) / all);
    }
    return best;
}

TEST(Png, EventLinesStandAtTheEventTimes) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "LKneeAngles");
    std::vector<plot::PanelFrame> frames;
    const std::unique_ptr<testsupport::PngPixels> png = Png(model, frames);
    ASSERT_TRUE(png);
    const testsupport::PngPixels& image = *png;
    ASSERT_EQ(frames.size(), 3u);
    for (const plot::PanelFrame& frame : frames) {
        for (const plot::EventMark& e : model.Events) {
            SCOPED_TRACE(e.Time);
            const bool left = e.Side == c3d::SideCode::Left;
            const double share = ColouredShare(image, frame, frame.XToDevice(e.Time), left);
            if (e.Type == c3d::EventTypeCode::FootStrike) {
                EXPECT_GT(share, 0.9);  // solid
            } else {
                EXPECT_TRUE(share > 0.3 && share < 0.8) << share;  // dashed
            }
        }
        // A foot strike's line is one pixel column (where the back end rounds it to): the
        // columns beside that one show none of its colour.
        for (const plot::EventMark& e : model.Events) {
            if (e.Type != c3d::EventTypeCode::FootStrike) continue;
            SCOPED_TRACE(e.Time);
            const bool left = e.Side == c3d::SideCode::Left;
            const int near = static_cast<int>(std::floor(frame.XToDevice(e.Time)));
            int column = near;
            for (int c : {near - 1, near + 1})
                if (ColouredShare(image, frame, c + 0.5, left, 0, 60) >
                    ColouredShare(image, frame, column + 0.5, left, 0, 60))
                    column = c;
            EXPECT_GT(ColouredShare(image, frame, column + 0.5, left, 0, 60), 0.9);
            for (int beside : {column - 1, column + 1})
                EXPECT_LT(ColouredShare(image, frame, beside + 0.5, left, 0, 3), 0.05) << beside;
        }
        // Between events nothing is drawn in a side's colour.
        EXPECT_EQ(ColouredShare(image, frame, frame.XToDevice(0.75), true), 0.0);
        EXPECT_EQ(ColouredShare(image, frame, frame.XToDevice(0.75), false), 0.0);
    }
}

}  // namespace
