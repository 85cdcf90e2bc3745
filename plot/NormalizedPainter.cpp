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

double CyclePct(std::size_t sample) { return 100.0 * static_cast<double>(sample) / (gait::kCurveSamples - 1); }

std::vector<Point> CycleLine(const CycleCurve& values, const PanelFrame& frame) {
    std::vector<Point> line;
    line.reserve(gait::kCurveSamples);
    for (std::size_t j = 0; j < values.size(); ++j) line.push_back(frame.ToDevice(CyclePct(j), values[j]));
    return line;
}

}  // namespace

std::vector<Point> SdBand(const MeanAndSd& m, const PanelFrame& frame) {
    std::vector<Point> band;
    band.reserve(2 * gait::kCurveSamples);
    for (std::size_t j = 0; j < m.Mean.size(); ++j) band.push_back(frame.ToDevice(CyclePct(j), m.Mean[j] + m.Sd[j]));
    for (std::size_t j = m.Mean.size(); j-- > 0;) band.push_back(frame.ToDevice(CyclePct(j), m.Mean[j] - m.Sd[j]));
    return band;
}

Range CycleValueRange(const NormalizedModel& model, std::size_t component, bool strideLines) {
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    const auto take = [&r](double v) {
        r.Low = std::min(r.Low, v);
        r.High = std::max(r.High, v);
    };
    for (const SideCurves& side : model.Sides) {
        const MeanAndSd& m = side.Components[component];
        for (std::size_t j = 0; j < m.Mean.size(); ++j) {
            take(m.Mean[j] - m.Sd[j]);
            take(m.Mean[j] + m.Sd[j]);
        }
        if (strideLines)
            for (const CycleComponents& stride : side.Strides)
                for (float v : stride[component]) take(v);
    }
    WidenByNormBand(r, model, component);
    if (r.Low > r.High) return {0, 0};
    return r;
}

void DrawCyclePanel(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component,
                    bool strideLines) {
    DrawNormBand(canvas, frame, model, component);
    for (const SideCurves& side : model.Sides) {
        const Color color = SideColor(side.Side);
        const MeanAndSd& m = side.Components[component];
        canvas.FillPolygon(SdBand(m, frame), color.WithAlpha(45));
        if (strideLines) {
            const Pen thin{color.WithAlpha(110), 0.8};
            for (const CycleComponents& stride : side.Strides)
                canvas.Polyline(CycleLine(stride[component], frame), thin);
        }
        if (side.FootOffPct) {
            const double x = frame.XToDevice(*side.FootOffPct);
            canvas.Line({x, frame.Area.Top}, {x, frame.Area.Bottom()}, FootOffPen(color));
        }
        canvas.Polyline(CycleLine(m.Mean, frame), {color, 2.4, {}, true});
    }
}

void DrawSideLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize) {
    double x = box.Left;
    for (const SideCurves& side : model.Sides) {
        const double y = box.CenterY();
        canvas.Line({x, y}, {x + textSize * 2, y}, {SideColor(side.Side), 2.4});
        const std::string text = Latin1ToUtf8(side.Label) + " (" + std::to_string(side.Strides.size()) + " strides)";
        const Rect textBox{x + textSize * 2.5, box.Top, textSize * 20, box.Height};
        const double width = DrawText(canvas, textBox, text, {textSize, false}, kBlack, HAlign::Left, VAlign::Middle);
        x = textBox.Left + width + textSize * 2;
    }
    DrawNormBandLegend(canvas, {x, box.Top, box.Right() - x, box.Height}, model, textSize);
}

std::vector<PanelFrame> PaintNormalized(Canvas& canvas, const Rect& area, const NormalizedModel& model, XView view) {
    std::vector<PanelFrame> frames;
    const Style style = StyleFor({area.Width, area.Height});
    const Rect titleBox = DrawPictureTitle(canvas, area, Latin1ToUtf8(model.Title), style);
    const Rect legendBox{area.Left + style.Text * 5.2, titleBox.Bottom(), area.Width, style.Text * 1.6};
    DrawSideLegend(canvas, legendBox, model, style.Text);

    const double width = area.Width / 3;
    for (std::size_t c = 0; c < 3; ++c) {
        const Rect box{area.Left + static_cast<double>(c) * width, legendBox.Bottom(), width,
                       area.Bottom() - legendBox.Bottom()};
        const Rect plotArea = PlotAreaIn(box, style);
        PanelFrame frame{plotArea, view.value_or(kCycleRange),
                         RoundedOut(CycleValueRange(model, c, true), YTickCount(plotArea, style))};
        DrawFrame(canvas, frame, model.PanelNames[c], Latin1ToUtf8(model.Unit), "% gait cycle", style);
        DrawCyclePanel(canvas, frame, model, c, true);
        canvas.Clip(std::nullopt);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace plot
