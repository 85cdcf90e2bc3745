// The pictures against a trial whose curves are known, read back from a
// recording canvas: where the mean line and the band lie, where the event
// lines stand, which values a long channel keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "clinic/Labels.h"
#include "plot/Painters.h"
#include "plot/RecordingCanvas.h"
#include "tests/plot/PlotFixtures.h"

namespace {

constexpr plot::Rect kArea{0, 0, 1200, 800};

// The exact comparison of doubles is intended: a panel's items are expected to carry the frame's
// own area as their clip, unchanged. Items without a clip, such as the legend's lines, do not
// count as inside.
bool ClippedTo(const plot::Drawn& d, const plot::Rect& area) {
    return d.ClipArea && d.ClipArea->Left == area.Left && d.ClipArea->Top == area.Top &&
           d.ClipArea->Width == area.Width && d.ClipArea->Height == area.Height;
}

// The items of one colour drawn inside the panel.
std::vector<const plot::Drawn*> InPanel(std::vector<const plot::Drawn*> items, const plot::PanelFrame& frame) {
    // The list is a copy and can be thinned out freely, but its pointers still lead to the
    // canvas's own items, so the canvas must outlive the result.
    std::erase_if(items, [&](const plot::Drawn* d) { return !ClippedTo(*d, frame.Area); });
    return items;
}

// The samples include both ends of the cycle, so 51 of them make 50 steps of 2 %: j = 0 gives 0, j
// = 25 gives 50 and j = 50 gives 100. Dividing by 51 would leave the last sample short of 100.
double CyclePct(std::size_t j) { return 100.0 * static_cast<double>(j) / (gait::kCurveSamples - 1); }

TEST(NormalizedPicture, MeanLineAndBandLieWhereTheStridesPutThem) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    ASSERT_EQ(model.Sides.size(), 2u);
    plot::RecordingCanvas canvas;
    const std::vector<plot::PanelFrame> frames = plot::PaintNormalized(canvas, kArea, model);
    ASSERT_EQ(frames.size(), 3u);
    const plot::PanelFrame& sagittal = frames[0];
    const plot::Color left = plot::SideColor(c3d::SideCode::Left);
    const plot::Color right = plot::SideColor(c3d::SideCode::Right);

    // The thick mean is the only line in the full colour with the cycle's 51 points.
    const auto meanLines = [&](plot::Color colour) {
        std::vector<const plot::Drawn*> lines = InPanel(canvas.Lines(colour), sagittal);
        // Lines with another number of points go, such as a two-point vertical mark in the side's
        // colour.
        std::erase_if(lines, [](const plot::Drawn* d) { return d->Points.size() != gait::kCurveSamples; });
        return lines;
    };
    const std::vector<const plot::Drawn*> leftMean = meanLines(left);
    ASSERT_EQ(leftMean.size(), 1u);
    EXPECT_GT(leftMean[0]->Stroke.Width, 2.0);
    // The fill's alpha is part of the match: 45 finds the band, while the single strides further
    // down are lines of alpha 110.
    const std::vector<const plot::Drawn*> band = InPanel(canvas.Fills(left.WithAlpha(45)), sagittal);
    ASSERT_EQ(band.size(), 1u);
    // The band is one closed outline: the upper edge from left to right, then the lower edge back
    // from right to left. Sample j therefore sits at index j above and 101 - j below; for j = 0
    // these are 0 and 101, for j = 50 they are 50 and 51.
    ASSERT_EQ(band[0]->Points.size(), 2 * gait::kCurveSamples);
    // Two strides at -d and +d: the mean is the sine, the sample SD d times root 2.
    const double sd = testsupport::kStrideOffset * std::sqrt(2.0);
    // The last sample of the first stride is the second's first, where the offset changes: left out.
    for (std::size_t j = 0; j + 1 < gait::kCurveSamples; ++j) {
        SCOPED_TRACE(j);
        const double mean = testsupport::kSineAmplitude * std::sin(2 * std::numbers::pi * CyclePct(j) / 100);
        const plot::Point p = leftMean[0]->Points[j];
        // X follows from the sample's index alone and must match almost exactly. Y depends on
        // values resampled from the stored frames, so half a unit is allowed.
        EXPECT_NEAR(p.X, sagittal.XToDevice(CyclePct(j)), 1e-6);
        EXPECT_NEAR(p.Y, sagittal.YToDevice(mean), 0.5);
        EXPECT_NEAR(band[0]->Points[j].Y, sagittal.YToDevice(mean + sd), 0.5);
        EXPECT_NEAR(band[0]->Points[2 * gait::kCurveSamples - 1 - j].Y, sagittal.YToDevice(mean - sd), 0.5);
    }
    // Each stride as a thin line in a lighter tint of its side.
    EXPECT_EQ(InPanel(canvas.Lines(left.WithAlpha(110)), sagittal).size(), 2u);
    EXPECT_EQ(InPanel(canvas.Lines(right.WithAlpha(110)), sagittal).size(), 1u);
    // The right side's mean stands at its own level, in its own colour.
    const std::vector<const plot::Drawn*> rightMean = meanLines(right);
    ASSERT_EQ(rightMean.size(), 1u);
    // The right curve is constant, so its samples can be checked to the last one; there is no jump
    // between strides to leave out.
    for (const plot::Point& p : rightMean[0]->Points)
        EXPECT_NEAR(p.Y, sagittal.YToDevice(testsupport::kRightLevel), 0.5);
}

TEST(TimeSeriesPicture, EventLinesStandAtTheEventTimes) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "LKneeAngles");
    ASSERT_EQ(model.Panels.size(), 3u);
    ASSERT_EQ(model.Events.size(), 9u);
    plot::RecordingCanvas canvas;
    const std::vector<plot::PanelFrame> frames = plot::PaintTimeSeries(canvas, kArea, model);
    ASSERT_EQ(frames.size(), 3u);
    // Two checks work together here: each event must find its line, and the number of lines must
    // equal the number of events. The first catches a missing or misplaced line, the second an
    // extra one.
    for (const plot::PanelFrame& frame : frames) {
        std::size_t found = 0;
        for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
            // Nothing but the event lines is drawn in a side's colour.
            const std::vector<const plot::Drawn*> lines = InPanel(canvas.Lines(plot::SideColor(side)), frame);
            found += lines.size();
            for (const plot::EventMark& e : model.Events) {
                if (e.Side != side) continue;
                SCOPED_TRACE(e.Time);
                const double x = frame.XToDevice(e.Time);
                // Half a unit is allowed between the event's time and the line, but both ends must
                // share the very same X, or the line is not vertical.
                const auto at = std::find_if(lines.begin(), lines.end(), [&](const plot::Drawn* d) {
                    return std::fabs(d->Points[0].X - x) <= 0.5 && d->Points[1].X == d->Points[0].X;
                });
                // This has to stop the test on failure, since the checks below dereference the
                // iterator.
                ASSERT_NE(at, lines.end());
                EXPECT_DOUBLE_EQ((*at)->Points[0].Y, frame.Area.Top);
                EXPECT_DOUBLE_EQ((*at)->Points[1].Y, frame.Area.Bottom());
                // Foot off dashed, foot strike solid.
                EXPECT_EQ((*at)->Stroke.Dash.empty(), e.Type == c3d::EventTypeCode::FootStrike);
            }
        }
        EXPECT_EQ(found, model.Events.size());
    }
}

TEST(TimeSeriesPicture, TheLegendSaysWhichLineIsWhich) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "LKneeAngles");
    // Outside the panels, one line per kind of event in the event's own pen.
    const auto legendLines = [](const plot::RecordingCanvas& canvas, c3d::SideCode side) {
        // The event lines in the panels have the same colours as the legend's; what tells them
        // apart is the clip area, which the legend's lines do not have.
        std::vector<const plot::Drawn*> lines = canvas.Lines(plot::SideColor(side));
        std::erase_if(lines, [](const plot::Drawn* d) { return d->ClipArea.has_value(); });
        return lines;
    };
    plot::RecordingCanvas canvas;
    plot::PaintTimeSeries(canvas, kArea, model);
    // Texts matches whole strings, so the longer legend entries do not add to this count.
    EXPECT_EQ(canvas.Texts("LKneeAngles").size(), 2u);  // the title and the curve's entry
    for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        const std::string name = c3d::SideName(side);
        EXPECT_EQ(canvas.Texts(name + " foot strike").size(), 1u) << name;
        EXPECT_EQ(canvas.Texts(name + " foot off").size(), 1u) << name;
        const std::vector<const plot::Drawn*> lines = legendLines(canvas, side);
        // The order matters for the checks below: foot strike comes first in the legend, foot off
        // second, on both sides.
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_TRUE(lines[0]->Stroke.Dash.empty()) << "foot strike solid";
        // The pen is built from a default colour because its dash pattern is all that is compared.
        EXPECT_EQ(lines[1]->Stroke.Dash, plot::FootOffPen({}).Dash) << "foot off dashed";
    }
    // Only the kinds of event the picture holds.
    std::erase_if(model.Events, [](const plot::EventMark& e) {
        return e.Side == c3d::SideCode::Right || e.Type == c3d::EventTypeCode::FootOff;
    });
    // A second canvas is needed, because the first still holds the full legend and would hide an
    // entry that is wrongly left out or kept.
    plot::RecordingCanvas strikes;
    plot::PaintTimeSeries(strikes, kArea, model);
    EXPECT_EQ(strikes.Texts("Left foot strike").size(), 1u);
    EXPECT_TRUE(strikes.Texts("Left foot off").empty());
    EXPECT_TRUE(strikes.Texts("Right foot strike").empty());
    EXPECT_TRUE(legendLines(strikes, c3d::SideCode::Right).empty());
}

TEST(Pictures, EveryTextStaysInsideThePicture) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel curves = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const plot::TimeSeriesModel series = plot::BuildTimeSeries(t.opened.trial, "LKneeAngles");
    const plot::ReportModel report = plot::BuildReport(t.calcs, t.opened.path);
    const plot::Rect page{0, 0, plot::kReportPage.Width, plot::kReportPage.Height};
    // The same curves are painted large and at 500 x 300, where long legends have the least room.
    // The report's painter takes no area, so its case ignores the argument and is measured against
    // the report page.
    const struct {
        const char* name;
        plot::Rect area;
        std::function<void(plot::Canvas&, const plot::Rect&)> paint;
    } cases[] = {
        {"per stride", kArea, [&](plot::Canvas& c, const plot::Rect& a) { plot::PaintNormalized(c, a, curves); }},
        {"per stride, small",
         {0, 0, 500, 300},
         [&](plot::Canvas& c, const plot::Rect& a) { plot::PaintNormalized(c, a, curves); }},
        {"over time", kArea, [&](plot::Canvas& c, const plot::Rect& a) { plot::PaintTimeSeries(c, a, series); }},
        {"report", page, [&](plot::Canvas& c, const plot::Rect&) { plot::PaintReportPage(c, report, 0); }},
    };
    for (const auto& c : cases) {
        plot::RecordingCanvas canvas;
        c.paint(canvas, c.area);
        for (const plot::Drawn& d : canvas.Items()) {
            if (d.What != plot::Drawn::Kind::Text) continue;
            EXPECT_GE(d.Run.Baseline.X, c.area.Left) << c.name << ": " << d.Run.Chars;
            // The baseline's X is the left end of the text, so adding the width gives its right
            // end. The tiny allowance is for rounding where a text is set flush against the edge.
            // Vertical positions are not compared.
            EXPECT_LE(d.Run.Baseline.X + d.Run.Width, c.area.Right() + 1e-9) << c.name << ": " << d.Run.Chars;
        }
    }
}

TEST(NormalizedPicture, TheLegendNamesTheSideOfALabelThatNamesNone) {
    const auto side = [](c3d::SideCode code, const char* label, int counted, int total) {
        plot::SideCurves curves;
        curves.Side = code;
        curves.Label = label;
        // The legend needs just the number of strides, so the entries are left at their defaults
        // and hold no curve.
        curves.Strides.resize(static_cast<std::size_t>(counted));
        curves.Total = total;
        return curves;
    };
    // The plural follows the total and not the number counted. A label starting with its side's
    // letter stands by itself, whereas C7 reads the same on both sides and gets the side in front.
    const struct {
        plot::SideCurves curves;
        const char* text;
    } cases[] = {
        {side(c3d::SideCode::Left, "LKneeAngles", 2, 2), "LKneeAngles (n = 2 of 2 strides)"},
        {side(c3d::SideCode::Right, "RKneeAngles", 1, 1), "RKneeAngles (n = 1 of 1 stride)"},
        {side(c3d::SideCode::Left, "C7", 3, 4), "Left: C7 (n = 3 of 4 strides)"},
        {side(c3d::SideCode::Right, "C7", 4, 4), "Right: C7 (n = 4 of 4 strides)"},
    };
    for (const auto& c : cases) EXPECT_EQ(plot::SideLegendText(c.curves), c.text);
    // As the picture's legend shows them.
    plot::NormalizedModel model;
    model.Title = "C7";
    model.Panels = {{0, "X", "", "", std::nullopt}};
    // These are the two C7 cases: with equal labels, the prefix is what lets a reader tell the
    // entries apart.
    model.Sides = {cases[2].curves, cases[3].curves};
    plot::RecordingCanvas canvas;
    plot::PaintNormalized(canvas, kArea, model);
    EXPECT_EQ(canvas.Texts(cases[2].text).size(), 1u);
    EXPECT_EQ(canvas.Texts(cases[3].text).size(), 1u);
}

TEST(TimeSeriesPicture, LongChannelKeepsEachColumnsExtremes) {
    // 300,000 samples, every one 0 but a single spike: a column that sampled
    // its values instead of taking their range would lose it.
    plot::TimeSeriesModel model;
    model.Title = "EMG";
    // The samples are 0.1 ms apart, so the channel lasts 30 s. Even across the full 1200 units
    // that makes 250 samples to a column, far more than can be drawn one by one.
    model.Panels.push_back({"EMG", 0.0, 1e-4, std::vector<float>(300000, 0.0f)});
    const std::size_t spike = 123457;
    model.Panels[0].Values[spike] = 100.0f;
    plot::RecordingCanvas canvas;
    const plot::PanelFrame frame = plot::PaintTimeSeries(canvas, kArea, model)[0];
    const std::vector<const plot::Drawn*> curve = InPanel(canvas.Lines({20, 50, 140}), frame);
    ASSERT_EQ(curve.size(), 1u);
    const std::vector<plot::Point>& points = curve[0]->Points;
    // At most four points are kept per column of the panel. With a panel no wider than the
    // picture's 1200 units that is at most 4,800 points instead of 300,000.
    EXPECT_LE(points.size(), 4 * static_cast<std::size_t>(std::ceil(frame.Area.Width)));
    // Sample 123457 lies at 12.3457 s. The spike is drawn at its column's position, hence the
    // tolerance of one unit below.
    const double spikeX = frame.XToDevice(model.Panels[0].TimeAt(spike));
    for (const plot::Point& p : points) {
        if (std::fabs(p.Y - frame.YToDevice(100)) < 0.5) {
            EXPECT_NEAR(p.X, spikeX, 1.0);
        }
    }
    // The loop above would also pass if no point reached the spike's height, so its presence is
    // checked separately.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [&](const plot::Point& p) { return std::fabs(p.Y - frame.YToDevice(100)) < 0.5; }));
}

TEST(TimeSeriesPicture, EachColumnsSpanIsDrawnWithoutGoingOverItTwice) {
    // Falling ramps 1,000 samples long: most columns fall all the way, their
    // first value their highest. From the first value down to the lowest and
    // back up to the highest would cover the span three times.
    plot::TimeSeriesModel model;
    model.Panels.push_back({"EMG", 0.0, 1e-4, {}});
    // A ramp falls from 1.0 to 0.001 in steps of 0.001 and then jumps back to 1.0, so some columns
    // contain a jump while the others only fall.
    for (int i = 0; i < 300000; ++i) model.Panels[0].Values.push_back(1.0f - static_cast<float>(i % 1000) / 1000);
    plot::RecordingCanvas canvas;
    const plot::PanelFrame frame = plot::PaintTimeSeries(canvas, kArea, model)[0];
    const std::vector<const plot::Drawn*> curve = InPanel(canvas.Lines({20, 50, 140}), frame);
    ASSERT_EQ(curve.size(), 1u);
    const std::vector<plot::Point>& points = curve[0]->Points;
    // A column gives four points at one X, which is what lets the loop below go through the line
    // in groups of four.
    ASSERT_EQ(points.size() % 4, 0u);
    for (std::size_t c = 0; c < points.size(); c += 4) {
        SCOPED_TRACE(points[c].X);
        double top = points[c].Y, bottom = points[c].Y, path = 0;
        for (std::size_t k = c + 1; k < c + 4; ++k) {
            ASSERT_EQ(points[k].X, points[c].X);
            top = std::min(top, points[k].Y);
            bottom = std::max(bottom, points[k].Y);
            // The path adds up the pen's vertical travel inside the column, to be compared with
            // the span between its highest and lowest point.
            path += std::fabs(points[k].Y - points[k - 1].Y);
        }
        // Two spans is the bound that the better order of the extremes can meet. From first to
        // last value, going by the highest or by the lowest first gives two paths that add up to
        // four spans, so the shorter is at most two. In a column that only falls, highest first
        // takes one span and lowest first three.
        EXPECT_LE(path, 2 * (bottom - top) + 1e-9);
    }
}

TEST(TimeSeriesPicture, AnalogChannelIsDrawnInItsUnits) {
    // EMG2 stores 1, 11, ... 4091: with OFFSET 100, SCALE 0.5 and GEN_SCALE 3
    // it is drawn from -148.5 to 5986.5 N, whether stored as integers or reals.
    for (const float pointScale : {0.1f, -0.1f}) {
        // By the C3D convention a negative point scale means the data are stored as reals, a
        // positive one as integers.
        SCOPED_TRACE(pointScale);
        c3dwriter::C3dWriter w = testsupport::AnalogTrial();
        // The writer's own scale and the POINT:SCALE parameter are set to the same value. The
        // existing parameter is removed before the new one is added, so the file does not carry
        // two that disagree.
        w.scale = pointScale;
        w.RemoveParameter("POINT", "SCALE");
        w.AddReals("POINT", "SCALE", {pointScale});
        // EMG2 is the second channel, so its entries are the second in each list. The neighbours
        // have other values, so reading the wrong channel would change the result.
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
        // Offset first, then both factors: (1 - 100) * 0.5 * 3 = -148.5, and for the last sample
        // (4091 - 100) * 0.5 * 3 = 5986.5.
        EXPECT_FLOAT_EQ(values.front(), -148.5f);
        EXPECT_FLOAT_EQ(values.back(), 5986.5f);
        plot::RecordingCanvas canvas;
        const std::vector<plot::PanelFrame> frames = plot::PaintTimeSeries(canvas, kArea, model);
        // The axis may reach beyond the data but must not cut them off at either end.
        EXPECT_LE(frames[0].Y.Low, -148.5);
        EXPECT_GE(frames[0].Y.High, 5986.5);
        EXPECT_EQ(canvas.Texts("EMG2  (N)").size(), 1u);
    }
    // Neither scaling nor units: the stored values, labelled as such.
    testsupport::OpenedTrial t(testsupport::AnalogTrial());
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(t.trial, "EMG2");
    ASSERT_EQ(model.Panels.size(), 1u);
    EXPECT_EQ(model.Unit, "raw values");
    EXPECT_FLOAT_EQ(model.Panels[0].Values.back(), 4091.0f);
}

TEST(ReportPages, KineticsPageOnlyWhereTheTrialHasMomentsOrPowers) {
    testsupport::OpenedCalcs known(testsupport::KnownCurveTrial());
    plot::ReportModel report = plot::BuildReport(known.calcs, known.opened.path);
    EXPECT_EQ(report.Pages.size(), 1u);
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
    // Two steps in a 1 s stride make a cadence of 120 a minute. Swing is 100 - 62 = 38 %, single
    // support 50 - 10 = 40 %, and double support 10 + (62 - 50) = 22 %.
    ASSERT_EQ(report.StrideTable.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const clinic::StrideTableRow& row = report.StrideTable[r];
        EXPECT_EQ(row.Name, expected[r].first);
        EXPECT_FALSE(row.Treadmill);
        // Sides[0] is the left side with its two strides. A quantity that cannot be worked out
        // counts no strides and has no mean, rather than a mean of zero.
        EXPECT_EQ(row.Sides[0].N, expected[r].second ? 2 : 0) << expected[r].first;
        ASSERT_EQ(row.Sides[0].Mean.has_value(), expected[r].second.has_value()) << expected[r].first;
        if (expected[r].second) {
            EXPECT_NEAR(*row.Sides[0].Mean, *expected[r].second, 1e-3) << expected[r].first;
            ASSERT_TRUE(row.Sides[0].Sd.has_value());  // two left strides
            // Both left strides have the same timing, so the spread exists but is zero; that
            // differs from the right side, where one stride gives none.
            EXPECT_NEAR(*row.Sides[0].Sd, 0.0, 1e-3);
            EXPECT_FALSE(row.Sides[1].Sd.has_value());  // one right stride: no spread
        }
    }
    // The page shows the means as the table lays them out, ± SD where two strides give one, a missing one as a dash.
    plot::RecordingCanvas canvas;
    plot::PaintReportPage(canvas, report, 0);
    // The canvas holds text in the PDF font's single-byte encoding, where B1 is the plus-minus
    // sign and 96 the en dash. Whole strings are matched, so this entry is not counted again as
    // plain "120.0".
    EXPECT_EQ(canvas.Texts("120.0 \xb1 0.0").size(), 1u);  // the left cadence
    EXPECT_EQ(canvas.Texts("120.0").size(), 1u);           // the right one, of one stride
    EXPECT_EQ(canvas.Texts("\x96").size(), 6u);            // speed, stride and step length, both sides

    c3d::modKelvane sample;
    // The sample, its splines and the calcs are built in this order, each from the one before, and
    // all stay in scope while the report is made.
    ASSERT_EQ(sample.OpenC3dFile(KELVANE_SAMPLES "/walk_sample.c3d"), c3d::kOpenOk);
    gait::TrialSplines splines(sample);
    gait::clsGcdCalcs calcs(splines);
    report = plot::BuildReport(calcs, KELVANE_SAMPLES "/walk_sample.c3d");
    EXPECT_EQ(report.Pages.size(), 2u);
    EXPECT_EQ(report.Subject, "Walker01");
}

TEST(SidePairs, ALeadingLetterNamesTheSide) {
    struct Case {
        const char* label;
        const char* left;
        const char* right;
    };
    // The replacement keeps the letter's case: lkneeangles becomes rkneeangles. CentreOfMass
    // starts with neither letter, so both sides share the label as it stands.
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
    // The left side comes first even though the right label was asked for, so the order of Sides
    // does not depend on the label.
    EXPECT_EQ(model.Sides[0].Label, "LKneeAngles");
    EXPECT_EQ(model.Sides[0].Strides.size(), 2u);
    EXPECT_EQ(model.Sides[1].Label, "RKneeAngles");
    // Sample 25 is the middle of the cycle, at 50 %. The right curve is level, so another sample
    // would show the same value.
    EXPECT_FLOAT_EQ(model.Sides[1].Components[0].Mean[25], static_cast<float>(testsupport::kRightLevel));
    // The left foot off, at 62 % of the stride, has to come along with the left curves although
    // the request named the right label.
    EXPECT_NEAR(*model.Sides[0].FootOffPct, 62.0, 1e-3);
}

}  // namespace
