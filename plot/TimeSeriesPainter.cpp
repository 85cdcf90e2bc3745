// A series over time: one panel per component, the stride events as
// vertical lines. A panel far narrower than its samples is drawn as each
// pixel column's first, lowest, highest and last value, so the cost follows
// the picture's width, not the trial's length.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "plot/Painters.h"
#include "plot/Text.h"

namespace plot {

namespace {

struct Visible {
    std::size_t First = 0;
    std::size_t Last = 0;  // one past the last
};

Visible VisibleSamples(const TimeCurve& curve, Range x) {
    const auto n = static_cast<double>(curve.Values.size());
    if (curve.Values.empty() || !(curve.Step > 0)) return {0, curve.Values.size()};
    const double first = std::clamp(std::floor((x.Low - curve.Start) / curve.Step), 0.0, n);
    const double last = std::clamp(std::ceil((x.High - curve.Start) / curve.Step) + 1, 0.0, n);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

// The valid values' range; a panel without one shows around zero.
Range ValueRange(const TimeCurve& curve, Visible v) {
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (std::size_t i = v.First; i < v.Last; ++i) {
        if (!std::isfinite(curve.Values[i])) continue;
        r.Low = std::min(r.Low, static_cast<double>(curve.Values[i]));
        r.High = std::max(r.High, static_cast<double>(curve.Values[i]));
    }
    if (r.Low > r.High) return {0, 0};
    return r;
}

// A column's first, lowest, highest and last value, in the order that draws
// its span with the least overdraw: from the first value to the nearer
// extreme, across to the other, on to the last. Either order covers the same
// pixels; this one paints a dense trace with a quarter fewer instructions.
std::array<float, 4> ColumnPath(float first, float low, float high, float last) {
    if ((high - first) + (last - low) < (first - low) + (high - last)) return {first, high, low, last};
    return {first, low, high, last};
}

// The curve's lines, broken where a sample is not valid (NaN) or any value is
// not a finite number. A panel far narrower than its samples gets each pixel
// column's first, lowest, highest and last valid value; a sample that is not
// valid breaks the line there too.
std::vector<std::vector<Point>> CurveLines(const TimeCurve& curve, Visible v, const PanelFrame& frame) {
    std::vector<std::vector<Point>> lines(1);
    const auto breakLine = [&lines] {
        if (!lines.back().empty()) lines.emplace_back();
    };
    const double columns = std::ceil(frame.Area.Width);
    if (static_cast<double>(v.Last - v.First) <= 2 * columns) {
        for (std::size_t i = v.First; i < v.Last; ++i) {
            const Point p = frame.ToDevice(curve.TimeAt(i), curve.Values[i]);
            if (std::isfinite(p.X) && std::isfinite(p.Y))
                lines.back().push_back(p);
            else
                breakLine();
        }
    } else {
        const double perColumn = frame.X.Span() / frame.Area.Width / curve.Step;  // samples per pixel column
        const double startIndex = (frame.X.Low - curve.Start) / curve.Step;
        std::size_t i = v.First;
        for (int c = 0; c < static_cast<int>(columns) && i < v.Last; ++c) {
            const auto end =
                std::min(v.Last, static_cast<std::size_t>(std::max(0.0, std::ceil(startIndex + (c + 1) * perColumn))));
            if (end <= i) continue;
            const double x = frame.Area.Left + c + 0.5;
            std::optional<float> first, last, low, high;
            const auto flush = [&] {
                if (first)
                    for (float value : ColumnPath(*first, *low, *high, *last))
                        lines.back().push_back({x, frame.YToDevice(value)});
                first.reset();
            };
            for (std::size_t k = i; k < end; ++k) {
                const float value = curve.Values[k];
                if (!std::isfinite(value)) {
                    flush();
                    breakLine();
                    continue;
                }
                if (!first) low = high = first = value;
                last = value;
                low = std::min(*low, value);
                high = std::max(*high, value);
            }
            flush();
            i = end;
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

constexpr Color kCurveColour{20, 50, 140};

// One pixel wide, drawn on a pixel column's middle: sharp in a PNG.
Pen EventPen(const EventMark& e) {
    return e.Type == c3d::EventTypeCode::FootOff ? FootOffPen(SideColor(e.Side)) : Pen{SideColor(e.Side), 1};
}

void DrawEvents(Canvas& canvas, const PanelFrame& frame, const std::vector<EventMark>& events) {
    for (const EventMark& e : events) {
        if (!(e.Time >= frame.X.Low && e.Time <= frame.X.High)) continue;
        const double x = PixelColumnCentre(frame.XToDevice(e.Time));
        canvas.Line({x, frame.Area.Top}, {x, frame.Area.Bottom()}, EventPen(e));
    }
}

// Which line is which: the curve, then each kind of event line the picture holds.
void DrawTimeLegend(Canvas& canvas, const Rect& box, const TimeSeriesModel& model, double textSize) {
    double x = box.Left;
    const auto entry = [&](const Pen& pen, const std::string& text) {
        const double y = box.CenterY();
        canvas.Line({x, y}, {x + textSize * 2, y}, pen);
        const Rect textBox{x + textSize * 2.5, box.Top, textSize * 40, box.Height};
        x = textBox.Left + DrawText(canvas, textBox, text, {textSize, false}, kBlack, HAlign::Left, VAlign::Middle) +
            textSize * 2;
    };
    entry({kCurveColour, 1.0}, Latin1ToUtf8(model.Label));
    for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right})
        for (c3d::EventTypeCode type : {c3d::EventTypeCode::FootStrike, c3d::EventTypeCode::FootOff}) {
            const EventMark mark{side, type, 0};
            if (std::none_of(model.Events.begin(), model.Events.end(),
                             [&](const EventMark& e) { return e.Side == side && e.Type == type; }))
                continue;
            entry(EventPen(mark),
                  c3d::SideName(side) + (type == c3d::EventTypeCode::FootOff ? " foot off" : " foot strike"));
        }
}

}  // namespace

// One pixel wide: on a pixel column's middle it fills that column and no other.
Pen FootOffPen(Color color) { return {color, 1, {4.8, 3.6}}; }

Color SideColor(c3d::SideCode side) {
    if (side == c3d::SideCode::Left) return {205, 30, 30};
    if (side == c3d::SideCode::Right) return {20, 150, 40};
    return {90, 90, 90};
}

Range TimeRangeOf(const TimeSeriesModel& model) {
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const TimeCurve& c : model.Panels) {
        if (c.Values.empty()) continue;
        r.Low = std::min(r.Low, c.Start);
        r.High = std::max(r.High, c.TimeAt(c.Values.size() - 1));
    }
    if (r.Low > r.High) return {0, 1};
    if (r.High <= r.Low) r.High = r.Low + 1;
    return MappableOr(r, {0, 1});
}

std::vector<PanelFrame> PaintTimeSeries(Canvas& canvas, const Rect& area, const TimeSeriesModel& model, XView view) {
    std::vector<PanelFrame> frames;
    const Style style = StyleFor({area.Width, area.Height});
    const Rect titleBox = DrawPictureTitle(canvas, area, Latin1ToUtf8(model.Title), style);
    const Rect legendBox{area.Left + style.Text * 5.2, titleBox.Bottom(), area.Width, style.Text * 1.6};
    DrawTimeLegend(canvas, legendBox, model, style.Text);

    const Range x = view.value_or(TimeRangeOf(model));
    const int count = static_cast<int>(model.Panels.size());
    const double height = (area.Bottom() - legendBox.Bottom()) / std::max(1, count);
    for (int p = 0; p < count; ++p) {
        const TimeCurve& curve = model.Panels[static_cast<std::size_t>(p)];
        const Rect box{area.Left, legendBox.Bottom() + p * height, area.Width, height};
        const Visible visible = VisibleSamples(curve, x);
        const Rect plotArea = PlotAreaIn(box, style);
        PanelFrame frame{plotArea, x, RoundedOut(ValueRange(curve, visible), YTickCount(plotArea, style))};
        DrawFrame(canvas, frame, Latin1ToUtf8(curve.Name), Latin1ToUtf8(model.Unit), p == count - 1 ? "Time (s)" : "",
                  style);
        DrawEvents(canvas, frame, model.Events);
        for (const std::vector<Point>& line : CurveLines(curve, visible, frame))
            canvas.Polyline(line, {kCurveColour, 1.0});
        frames.push_back(frame);
    }
    canvas.Clip(std::nullopt);
    return frames;
}

}  // namespace plot
