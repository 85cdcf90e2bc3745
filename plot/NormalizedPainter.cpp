// A label over the gait cycle: each side's strides as thin lines, its mean
// as a thick line inside a band of one standard deviation, and a dashed line
// at the side's mean foot off. The report draws the same panels without the
// stride lines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"
#include "plot/Text.h"

namespace plot {

namespace {

// The first sample is at 0 % and the last at 100 %, hence the count less one: with 101 samples,
// sample 50 lies at 50 %.
double CyclePct(std::size_t sample) { return 100.0 * static_cast<double>(sample) / (gait::kCurveSamples - 1); }

bool Finite(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The curve's line, broken where a value is not a finite number.
void DrawCycleLine(Canvas& canvas, const CycleCurve& values, const PanelFrame& frame, const Pen& pen) {
    std::vector<Point> line;
    // Draws the run gathered so far and starts a new one. The values 1, 2, NaN, 4, 5 become two
    // lines of two points.
    const auto flush = [&] {
        if (!line.empty()) canvas.Polyline(line, pen);
        line.clear();
    };
    for (std::size_t j = 0; j < values.size(); ++j) {
        const Point p = frame.ToDevice(CyclePct(j), values[j]);
        if (Finite(p))
            line.push_back(p);
        else
            flush();
    }
    // The last run has no bad value after it to end it.
    flush();
}

}  // namespace

std::vector<Point> SdBand(const MeanAndSd& m, const PanelFrame& frame) {
    std::vector<Point> band;
    band.reserve(2 * gait::kCurveSamples);
    // The upper edge runs from left to right and the lower edge back from right to left, so the
    // points form one outline that does not cross itself. Sd must be as long as Mean.
    for (std::size_t j = 0; j < m.Mean.size(); ++j) band.push_back(frame.ToDevice(CyclePct(j), m.Mean[j] + m.Sd[j]));
    for (std::size_t j = m.Mean.size(); j-- > 0;) band.push_back(frame.ToDevice(CyclePct(j), m.Mean[j] - m.Sd[j]));
    // A polygon cannot be broken the way a line can, so one bad point drops the whole band.
    // Callers check for an empty result.
    if (!std::all_of(band.begin(), band.end(), Finite)) band.clear();
    return band;
}

Range CycleValueRange(const NormalizedModel& model, const CyclePanelPlan& panel, bool strideLines) {
    const std::size_t component = panel.Component;
    // Starts inside out, so that the first finite value sets both ends. lowest() is needed because
    // min() of a double is the smallest positive number.
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    // The standard range is only a start that the data can widen: 0 to 60 with values from -5 to
    // 40 gives -5 to 60.
    if (panel.StandardRange) r = {panel.StandardRange->first, panel.StandardRange->second};
    const auto take = [&r](double v) {
        if (!std::isfinite(v)) return;
        r.Low = std::min(r.Low, v);
        r.High = std::max(r.High, v);
    };
    for (const SideCurves& side : model.Sides) {
        const MeanAndSd& m = side.Components[component];
        // A side without strides has no mean to show, so its curve must not affect the range.
        for (std::size_t j = 0; j < m.Mean.size() && !side.Strides.empty(); ++j) {
            take(m.Mean[j] - m.Sd[j]);
            take(m.Mean[j] + m.Sd[j]);
        }
        // The left-out strides count as well, because DrawCyclePanel draws them along with the
        // others.
        if (strideLines)
            for (const auto* strides : {&side.Strides, &side.LeftOut})
                for (const CycleComponents& stride : *strides)
                    for (float v : stride[component]) take(v);
    }
    WidenByNormBand(r, model, component);
    // Still inside out means that no finite value was found. RoundedOut opens the flat range
    // returned here to -1 to 1.
    if (r.Low > r.High) return {0, 0};
    return r;
}

void DrawCyclePanel(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component,
                    bool strideLines) {
    // The order is from back to front: the normal band, then for each side the left-out strides,
    // its own band, the counted strides, the foot off and the mean. The caller must have clipped
    // to the plot area, as DrawFrame does.
    DrawNormBand(canvas, frame, model, component);
    for (const SideCurves& side : model.Sides) {
        const Color color = SideColor(side.Side);
        const MeanAndSd& m = side.Components[component];
        if (strideLines) {
            // Drawn before the check for counted strides, so a side whose strides were all left
            // out still shows them.
            const Pen dashed{color.WithAlpha(140), 0.8, {3, 3}};
            for (const CycleComponents& stride : side.LeftOut) DrawCycleLine(canvas, stride[component], frame, dashed);
        }
        if (side.Strides.empty()) continue;  // nothing to average
        if (side.Strides.size() > 1) {       // one stride has no spread to show
            if (const std::vector<Point> band = SdBand(m, frame); !band.empty())
                canvas.FillPolygon(band, color.WithAlpha(45));
        }
        if (strideLines) {
            const Pen thin{color.WithAlpha(110), 0.8};
            for (const CycleComponents& stride : side.Strides) DrawCycleLine(canvas, stride[component], frame, thin);
        }
        if (side.FootOffPct && std::isfinite(*side.FootOffPct)) {
            const double x = PixelColumnCentre(frame.XToDevice(*side.FootOffPct));
            canvas.Line({x, frame.Area.Top}, {x, frame.Area.Bottom()}, FootOffPen(color));
        }
        // Comes last, so the side's thin lines and foot off line do not cover its mean.
        DrawCycleLine(canvas, m.Mean, frame, {color, 2.4, {}, true});
    }
}

void DrawDirections(Canvas& canvas, const PanelFrame& frame, const CyclePanelPlan& panel, double textSize) {
    // Up decides for both texts: without it, Down is not drawn either.
    if (panel.Up.empty()) return;
    const Rect inside = frame.Area.Adjusted(textSize * 0.3, textSize * 0.1, 0, -textSize * 0.1);
    const Color grey{110, 110, 110};
    DrawText(canvas, inside, panel.Up, {textSize * 0.9, false}, grey, HAlign::Left, VAlign::Top);
    DrawText(canvas, inside, panel.Down, {textSize * 0.9, false}, grey, HAlign::Left, VAlign::Bottom);
}

void DrawStrideCounts(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, double textSize) {
    double y = frame.Area.Top + textSize * 0.1;
    for (const SideCurves& side : model.Sides) {
        const std::string text = std::string(side.Side == c3d::SideCode::Left ? "L" : "R") +
                                 " n=" + std::to_string(side.Strides.size()) + " of " + std::to_string(side.Total);
        DrawText(canvas, {frame.Area.Left, y, frame.Area.Width - textSize * 0.3, textSize * 1.2}, text,
                 {textSize, false}, SideColor(side.Side), HAlign::Right, VAlign::Top);
        y += textSize * 1.1;
    }
    // The reasons start below the counts of all sides, so the two blocks do not run into each
    // other.
    y += textSize * 0.3;
    for (const SideCurves& side : model.Sides) {
        if (!side.Strides.empty()) continue;
        // A single stride without plate contact is enough for the first reason, even if others had
        // missing samples.
        const std::string why = side.NoPlateContact > 0 ? "no force-plate contact" : "every stride has missing samples";
        DrawText(canvas, {frame.Area.Left, y, frame.Area.Width, textSize * 1.5}, c3d::SideName(side.Side) + ": " + why,
                 {textSize, false}, SideColor(side.Side), HAlign::Center, VAlign::Top);
        y += textSize * 1.5;
    }
}

void DrawSideLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize) {
    double x = box.Left;
    for (const SideCurves& side : model.Sides) {
        const double y = box.CenterY();
        canvas.Line({x, y}, {x + textSize * 2, y}, {SideColor(side.Side), 2.4});
        const std::string text = SideLegendText(side);
        const Rect textBox{x + textSize * 2.5, box.Top, textSize * 40, box.Height};
        const double width = DrawText(canvas, textBox, text, {textSize, false}, kBlack, HAlign::Left, VAlign::Middle);
        // Moves on by the measured width of the text, not by the box, which is made wide enough
        // for long labels. The normal band's entry gets what is left of the row.
        x = textBox.Left + width + textSize * 2;
    }
    DrawNormBandLegend(canvas, {x, box.Top, box.Right() - x, box.Height}, model, textSize);
}

// Returns one frame per panel, in the panels' order, with the very mapping used for drawing, so a
// device position can be turned back into values.
std::vector<PanelFrame> PaintNormalized(Canvas& canvas, const Rect& area, const NormalizedModel& model, XView view) {
    std::vector<PanelFrame> frames;
    const Style style = StyleFor({area.Width, area.Height});
    const Rect titleBox = DrawPictureTitle(canvas, area, Latin1ToUtf8(model.Title), style);
    // The 5.2 text heights match the left margin in PlotAreaIn, which lines the legend up with the
    // first plot area.
    const Rect legendBox{area.Left + style.Text * 5.2, titleBox.Bottom(), area.Width, style.Text * 1.6};
    DrawSideLegend(canvas, legendBox, model, style.Text);

    // Counting at least one panel avoids dividing by zero when the model has none.
    const double width = area.Width / static_cast<double>(std::max<std::size_t>(1, model.Panels.size()));
    for (std::size_t c = 0; c < model.Panels.size(); ++c) {
        const CyclePanelPlan& panel = model.Panels[c];
        const Rect box{area.Left + static_cast<double>(c) * width, legendBox.Bottom(), width,
                       area.Bottom() - legendBox.Bottom()};
        const Rect plotArea = PlotAreaIn(box, style);
        // A view replaces only the x range. The y range is still taken from the whole cycle, so it
        // stays put while zooming in x. The stride lines are included in it because they are drawn
        // below.
        PanelFrame frame{plotArea, view.value_or(kCycleRange),
                         RoundedOut(CycleValueRange(model, panel, true), YTickCount(plotArea, style)), kCycleTicks};
        DrawFrame(canvas, frame, panel.Name, Latin1ToUtf8(model.Unit), "% gait cycle", style);
        DrawCyclePanel(canvas, frame, model, panel.Component, true);
        // DrawFrame left the clip on the plot area for the curves; it is lifted so that the texts
        // that follow are not cut at its edge.
        canvas.Clip(std::nullopt);
        DrawStrideCounts(canvas, frame, model, style.Text);
        DrawDirections(canvas, frame, panel, style.Text);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace plot
