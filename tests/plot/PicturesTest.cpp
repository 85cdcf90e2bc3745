// The pictures against a trial whose curves are known: where the mean line
// and the band lie, where the event lines stand, what the SVG and PDF hold.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "clinic/Labels.h"
#include "plot/Painters.h"
#include "plot/PictureFile.h"
#include "tests/plot/PlotFixtures.h"

namespace {

using testsupport::IsGreenish;
using testsupport::IsReddish;

constexpr QSize kSize{1200, 800};

QImage Draw(const std::function<std::vector<plot::PanelFrame>(QPainter&, const QRectF&)>& paint,
            std::vector<plot::PanelFrame>& frames) {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    frames = paint(painter, QRectF(QPointF(0, 0), QSizeF(kSize)));
    return image;
}

TEST(NormalizedPicture, MeanLineAndBandLieWhereTheStridesPutThem) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    ASSERT_EQ(model.Sides.size(), 2u);
    std::vector<plot::PanelFrame> frames;
    const QImage image = Draw([&](QPainter& p, const QRectF& a) { return plot::PaintNormalized(p, a, model); }, frames);
    ASSERT_EQ(frames.size(), 3u);
    const plot::PanelFrame& sagittal = frames[0];
    // Two strides at -d and +d: the mean is the sine, the sample SD d times root 2.
    const double sd = testsupport::kStrideOffset * std::sqrt(2.0);
    // Columns where the sine is not steep, so that a column crosses each line in a few pixels.
    for (double pct : {20.0, 24.0, 28.0, 72.0, 76.0, 80.0}) {
        SCOPED_TRACE(pct);
        const int x = static_cast<int>(std::lround(sagittal.XToDevice(pct)));
        const double mean = testsupport::kSineAmplitude * std::sin(2 * std::numbers::pi * pct / 100);
        // The thick mean is the only line drawn in the full colour; the band is a pale tint.
        int top = -1, bottom = -1, strongTop = -1, strongBottom = -1;
        for (int y = static_cast<int>(sagittal.Area.top()) + 1; y < sagittal.Area.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (!IsReddish(pixel, 15)) continue;
            if (top < 0) top = y;
            bottom = y;
            if (qGreen(pixel) >= 90) continue;
            if (strongTop < 0) strongTop = y;
            strongBottom = y;
        }
        ASSERT_GE(strongTop, 0);
        EXPECT_NEAR((strongTop + strongBottom) / 2.0, sagittal.YToDevice(mean), 1.5);
        EXPECT_NEAR(top, sagittal.YToDevice(mean + sd), 2.0);
        EXPECT_NEAR(bottom, sagittal.YToDevice(mean - sd), 2.0);
        // The right side's line stands at its own level, in its own colour.
        EXPECT_TRUE(IsGreenish(image.pixel(x, static_cast<int>(sagittal.YToDevice(testsupport::kRightLevel))), 60));
    }
}

// Share of the column's pixels in the side's colour, at the best of the columns round x.
double ColouredShare(const QImage& image, const plot::PanelFrame& frame, double x, bool left) {
    double best = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        const int column = static_cast<int>(std::lround(x)) + dx;
        int coloured = 0, all = 0;
        for (int y = static_cast<int>(frame.Area.top()) + 2; y < frame.Area.bottom() - 1; ++y, ++all) {
            const QRgb pixel = image.pixel(column, y);
            if (left ? IsReddish(pixel, 60) : IsGreenish(pixel, 60)) ++coloured;
        }
        best = std::max(best, static_cast<double>(coloured) / all);
    }
    return best;
}

TEST(TimeSeriesPicture, EventLinesStandAtTheEventTimes) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "LKneeAngles");
    ASSERT_EQ(model.Panels.size(), 3u);
    ASSERT_EQ(model.Events.size(), 9u);
    std::vector<plot::PanelFrame> frames;
    const QImage image = Draw([&](QPainter& p, const QRectF& a) { return plot::PaintTimeSeries(p, a, model); }, frames);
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
        // Between events nothing is drawn in a side's colour.
        EXPECT_EQ(ColouredShare(image, frame, frame.XToDevice(0.75), true), 0.0);
        EXPECT_EQ(ColouredShare(image, frame, frame.XToDevice(0.75), false), 0.0);
    }
}

TEST(TimeSeriesPicture, LongChannelKeepsEachColumnsExtremes) {
    // 300,000 samples, every one 0 but a single spike: a column that sampled
    // its values instead of taking their range would lose it.
    plot::TimeSeriesModel model;
    model.Title = "EMG";
    model.Panels.push_back({"EMG", 0.0, 1e-4, std::vector<float>(300000, 0.0f)});
    const std::size_t spike = 123457;
    model.Panels[0].Values[spike] = 100.0f;
    std::vector<plot::PanelFrame> frames;
    const QImage image = Draw([&](QPainter& p, const QRectF& a) { return plot::PaintTimeSeries(p, a, model); }, frames);
    const plot::PanelFrame& frame = frames[0];
    const auto drawnAt = [&](double time, double value) {
        const int x = static_cast<int>(frame.XToDevice(time)),
                  y = static_cast<int>(std::lround(frame.YToDevice(value)));
        for (int dx = -1; dx <= 1; ++dx)
            if (qBlue(image.pixel(x + dx, y)) > qRed(image.pixel(x + dx, y)) + 40) return true;
        return false;
    };
    EXPECT_TRUE(drawnAt(model.Panels[0].TimeAt(spike), 90.0));
    EXPECT_FALSE(drawnAt(model.Panels[0].TimeAt(spike) + 1.0, 90.0));
}

TEST(TimeSeriesPicture, AnalogChannelIsDrawnInItsUnits) {
    // EMG2 stores 1, 11, ... 4091: with OFFSET 100, SCALE 0.5 and GEN_SCALE 3
    // it is drawn from -148.5 to 5986.5 N, whether stored as integers or reals.
    for (const float pointScale : {0.1f, -0.1f}) {
        SCOPED_TRACE(pointScale);
        c3dwriter::C3dWriter w = testsupport::AnalogTrial();
        w.scale = pointScale;
        w.RemoveParameter("POINT", "SCALE");
        w.AddReals("POINT", "SCALE", {pointScale});
        w.AddInts("ANALOG", "OFFSET", {0, 100, 0, 0});
        w.AddReals("ANALOG", "SCALE", {0.25f, 0.5f, 2.0f, 4.0f});
        w.AddReals("ANALOG", "GEN_SCALE", {3.0f});
        w.AddStrings("ANALOG", "UNITS", {"V", "N", "V", "V"});
        testsupport::OpenedTrial t(w);
        const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "EMG2");
        ASSERT_EQ(model.Panels.size(), 1u);
        const std::vector<float>& values = model.Panels[0].Values;
        ASSERT_EQ(values.size(), 50u);
        EXPECT_EQ(model.Unit, "N");
        EXPECT_FLOAT_EQ(values.front(), -148.5f);
        EXPECT_FLOAT_EQ(values.back(), 5986.5f);
        std::vector<plot::PanelFrame> frames;
        Draw([&](QPainter& p, const QRectF& a) { return plot::PaintTimeSeries(p, a, model); }, frames);
        EXPECT_LE(frames[0].Y.Low, -148.5);
        EXPECT_GE(frames[0].Y.High, 5986.5);
    }
    // Neither scaling nor units: the stored values, labelled as such.
    testsupport::OpenedTrial t(testsupport::AnalogTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "EMG2");
    ASSERT_EQ(model.Panels.size(), 1u);
    EXPECT_EQ(model.Unit, "raw values");
    EXPECT_FLOAT_EQ(model.Panels[0].Values.back(), 4091.0f);
}

TEST(PictureFiles, SvgHoldsOneLineOf51PointsPerStrideAndMean) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const QByteArray svg =
        plot::RenderPicture(plot::PictureFormat::Svg, {QSizeF(kSize), kSize, false, 1},
                            [&](QPainter& p, int) { plot::PaintNormalized(p, QRectF(0, 0, 1200, 800), model); });
    const QRegularExpression polyline(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
    int lines51 = 0;
    for (auto it = polyline.globalMatch(QString::fromUtf8(svg)); it.hasNext();)
        if (it.next().captured(1).split(' ', Qt::SkipEmptyParts).size() == gait::kCurveSamples) ++lines51;
    // Three panels, each: two left strides and their mean, one right stride and its mean.
    EXPECT_EQ(lines51, 3 * (2 + 1 + 1 + 1));
}

int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

QByteArray ReportPdf(gait::clsGcdCalcs& calcs, const std::string& path, plot::ReportModel& report) {
    report = plot::BuildReport(calcs, path);
    return plot::RenderPicture(
        plot::PictureFormat::Pdf,
        {plot::kReportPage, plot::kReportPage.toSize(), true, static_cast<int>(report.Pages.size())},
        [&](QPainter& p, int page) { plot::PaintReportPage(p, report, page); });
}

TEST(ReportPages, KineticsPageOnlyWhereTheTrialHasMomentsOrPowers) {
    testsupport::OpenedCalcs known(testsupport::KnownCurveTrial());
    plot::ReportModel report;
    EXPECT_EQ(PdfPages(ReportPdf(known.calcs, known.opened.path, report)), 1);
    ASSERT_EQ(report.Pages[0].Rows.size(), 1u);  // knee only: the missing rows are left out
    EXPECT_EQ(report.Pages[0].Rows[0].Title, "Knee");
    // 1 s strides: right foot off at 10 %, strike at 50 %, left foot off at 62 %; no toe markers, so no lengths.
    const std::vector<std::pair<std::string, std::optional<double>>> expected = {{"Cadence", 120.0},
                                                                                 {"Walking speed", std::nullopt},
                                                                                 {"Stride length", std::nullopt},
                                                                                 {"Step length", std::nullopt},
                                                                                 {"Stride time", 1.0},
                                                                                 {"Step time", 0.5},
                                                                                 {"Stance", 62.0},
                                                                                 {"Swing", 38.0},
                                                                                 {"Single support", 40.0},
                                                                                 {"Double support", 22.0},
                                                                                 {"Opp. foot off", 10.0},
                                                                                 {"Opp. foot contact", 50.0}};
    ASSERT_EQ(report.StrideTable.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const clinic::StrideTableRow& row = report.StrideTable[r];
        EXPECT_EQ(row.Name, expected[r].first);
        EXPECT_FALSE(row.Treadmill);
        EXPECT_EQ(row.Sides[0].N, expected[r].second ? 2 : 0) << expected[r].first;
        ASSERT_EQ(row.Sides[0].Mean.has_value(), expected[r].second.has_value()) << expected[r].first;
        if (expected[r].second) {
            EXPECT_NEAR(*row.Sides[0].Mean, *expected[r].second, 1e-3) << expected[r].first;
            ASSERT_TRUE(row.Sides[0].Sd.has_value());  // two left strides
            EXPECT_NEAR(*row.Sides[0].Sd, 0.0, 1e-3);
            EXPECT_FALSE(row.Sides[1].Sd.has_value());  // one right stride: no spread
        }
    }

    c3d::modKelvane sample;
    ASSERT_EQ(sample.OpenC3dFile(KELVANE_SAMPLES "/walk_sample.c3d"), c3d::kOpenOk);
    gait::TrialSplines splines(sample);
    gait::clsGcdCalcs calcs(splines);
    EXPECT_EQ(PdfPages(ReportPdf(calcs, KELVANE_SAMPLES "/walk_sample.c3d", report)), 2);
    EXPECT_EQ(report.Subject, "Walker01");
}

TEST(SidePairs, ALeadingLetterNamesTheSide) {
    struct Case {
        const char* label;
        const char* left;
        const char* right;
    };
    const Case cases[] = {{"LKneeAngles", "LKneeAngles", "RKneeAngles"},
                          {"RKneeAngles", "LKneeAngles", "RKneeAngles"},
                          {"lkneeangles", "lkneeangles", "rkneeangles"},
                          {"CentreOfMass", "CentreOfMass", "CentreOfMass"}};
    for (const Case& c : cases) {
        EXPECT_EQ(clinic::LabelForSide(c.label, c3d::SideCode::Left), c.left) << c.label;
        EXPECT_EQ(clinic::LabelForSide(c.label, c3d::SideCode::Right), c.right) << c.label;
    }
}

TEST(SidePairs, RightLabelAskedDrawsTheLeftPairOverTheLeftStrides) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "RKneeAngles");
    ASSERT_EQ(model.Sides.size(), 2u);
    EXPECT_EQ(model.Sides[0].Label, "LKneeAngles");
    EXPECT_EQ(model.Sides[0].Strides.size(), 2u);
    EXPECT_EQ(model.Sides[1].Label, "RKneeAngles");
    EXPECT_FLOAT_EQ(model.Sides[1].Components[0].Mean[25], static_cast<float>(testsupport::kRightLevel));
    EXPECT_NEAR(*model.Sides[0].FootOffPct, 62.0, 1e-3);
}

}  // namespace
