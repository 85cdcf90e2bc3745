/*
 * Picks round tick values for an axis and draws a panel's frame around its plot area. RoundTicks
 * is the core: RoundedOut widens a range to its step, and DrawFrame turns its values into grid
 * lines and into texts that TickText writes for the same step. PlotAreaIn sets aside the margins,
 * in text heights, that DrawFrame writes into, so the factors in the two have to agree. DrawFrame
 * lifts the clip before it writes there and ends by clipping to the plot area, ready for the
 * curves.
 */
#include "plot/Axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/Text.h"

namespace plot {

namespace {

// The next step down the 1, 2, 5 ladder.
double SmallerStep(double step) {
    // The 1e-9 keeps a power of ten whose logarithm comes out a hair low from landing in the
    // decade below. The mantissa is then near 1, 2 or 5, and the limits 1.5 and 4.5 lie well
    // between: 5 gives 2, 2 gives 1, 1 gives 0.5.
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / magnitude;
    return mantissa > 4.5 ? 2 * magnitude : mantissa > 1.5 ? magnitude : magnitude / 2;
}

// Far from zero a step may be too small for a double to tell k from k + 1: the ticks end there.
std::vector<double> TicksAt(Range range, double step) {
    std::vector<double> values;
    // Multiplying k by the step, not adding steps up, keeps rounding errors from piling up. The
    // slack of 1e-9 steps saves a tick right on an end: 3 * 0.1 is slightly above 0.3 in doubles.
    for (double k = std::ceil(range.Low / step - 1e-9); k * step <= range.High + step * 1e-9; ++k) {
        if (!values.empty() && k * step <= values.back()) break;
        values.push_back(k * step);
    }
    return values;
}

// The room right of the plot area, in text heights: enough for the last x tick's text.
constexpr double kRightMargin = 0.8;

}  // namespace

Ticks RoundTicks(Range range, int wanted) {
    Ticks ticks;
    const double span = range.Span();
    // Written as a negation so that a NaN span also ends here, with a step of 1 and no values.
    if (!(span > 0) || !std::isfinite(span)) return ticks;
    const double raw = span / std::max(1, wanted);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Stands when the loop finds nothing, for a raw step above 5 magnitudes. A span of 100 with 6
    // wanted gives raw 16.7 and magnitude 10, so the loop stops at 20.
    ticks.Step = 10 * magnitude;
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw) {
            ticks.Step = m * magnitude;
            break;
        }
    ticks.Values = TicksAt(range, ticks.Step);
    // A short axis still gets ticks towards its ends, not one in the middle
    // alone; a few steps down the ladder always give them on a mappable range.
    for (int down = 0; ticks.Values.size() < 3 && down < 8; ++down) {
        // For 1 to 9 with one tick wanted, step 10 gives no tick, 5 gives one, and 2 gives 2, 4, 6
        // and 8.
        ticks.Step = SmallerStep(ticks.Step);
        ticks.Values = TicksAt(range, ticks.Step);
    }
    return ticks;
}

Range RoundedOut(Range range, int wanted) {
    if (!std::isfinite(range.Low) || !std::isfinite(range.High)) return {0, 1};
    if (range.High <= range.Low) {
        // A flat range at 50 opens to 45 to 55, one at 0 to -1 to 1. A reversed range is also
        // replaced, around its Low.
        const double pad = std::max(1.0, std::fabs(range.Low) * 0.1);
        range = {range.Low - pad, range.Low + pad};
    }
    const double step = RoundTicks(range, wanted).Step;
    // 3 to 97 with 5 wanted has step 20 and becomes 0 to 100. The slack keeps an end that is
    // already on a tick from moving out by a whole step.
    return MappableOr({std::floor(range.Low / step + 1e-9) * step, std::ceil(range.High / step - 1e-9) * step}, {0, 1});
}

std::string TickText(double value, double step) {
    // As many decimals as the step's leading digit needs: 2 for 0.05, none for 20.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    double rounded = std::round(value / step) * step;
    if (std::fabs(rounded) < step * 1e-6) rounded = 0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

Style StyleFor(Size size) {
    // The tighter side decides. 1000 by 650 gives scale 1, while 500 by 650 gives 0.5, which is
    // raised to 0.6.
    const double scale = std::clamp(std::min(size.Width / 1000.0, size.Height / 650.0), 0.6, 2.5);
    return {11 * scale, 14 * scale};
}

Rect PlotAreaIn(const Rect& box, const Style& style) {
    return box.Adjusted(style.Text * 5.2, style.Text * 1.8, -style.Text * kRightMargin, -style.Text * 2.6);
}

int YTickCount(const Rect& area, const Style& style) {
    return std::max(2, static_cast<int>(area.Height / (style.Text * 3)));
}

void DrawFrame(Canvas& canvas, const PanelFrame& frame, const std::string& name, const std::string& yUnit,
               const std::string& xTitle, const Style& style) {
    // A clip left by an earlier panel would cut off the texts outside the plot area.
    canvas.Clip(std::nullopt);
    const Font font{style.Text, false};
    const Rect& a = frame.Area;
    const Pen grid{{225, 225, 225}, 1};
    const Pen axis{{60, 60, 60}, 1};
    const double gap = style.Text * 0.4;

    const Ticks yTicks = RoundTicks(frame.Y, YTickCount(a, style));
    for (double v : yTicks.Values) {
        const double y = frame.YToDevice(v);
        canvas.Line({a.Left, y}, {a.Right(), y}, grid);
        DrawText(canvas, {a.Left - style.Text * 5, y - style.Text, style.Text * 5 - gap, style.Text * 2},
                 TickText(v, yTicks.Step), font, axis.Colour, HAlign::Right, VAlign::Middle);
    }
    Ticks xTicks = RoundTicks(frame.X, std::max(2, static_cast<int>(a.Width / (style.Text * 6))));
    // 0 to 100 holds five steps of 20 and keeps them; zoomed to 30 to 60 it holds only 1.5, so the
    // round ticks stay.
    if (frame.XStep > 0 && frame.X.Span() / frame.XStep >= 2) xTicks = {frame.XStep, TicksAt(frame.X, frame.XStep)};
    for (double v : xTicks.Values) {
        const double x = frame.XToDevice(v);
        canvas.Line({x, a.Top}, {x, a.Bottom()}, grid);
        // Centred under its tick, but never past the right margin: the last one ("100") stays in the picture.
        const std::string text = TickText(v, xTicks.Step);
        const double halfWidth = TextWidth(text, font) / 2;
        const double centre = std::min(x, a.Right() + style.Text * kRightMargin - halfWidth);
        DrawText(canvas, {centre - style.Text * 4, a.Bottom() + gap, style.Text * 8, style.Text * 1.3}, text, font,
                 axis.Colour, HAlign::Center, VAlign::Top);
    }
    // Comes after the grid, whose lines at the range's ends would otherwise cover the outline.
    canvas.Outline(a, axis);
    DrawText(canvas, {a.Left, a.Top - style.Text * 1.6, a.Width, style.Text * 1.5},
             yUnit.empty() ? name : name + "  (" + yUnit + ")", font, axis.Colour, HAlign::Left, VAlign::Bottom);
    if (!xTitle.empty())
        DrawText(canvas, {a.Left, a.Bottom() + style.Text * 1.3, a.Width, style.Text * 1.3}, xTitle, font, axis.Colour,
                 HAlign::Right, VAlign::Top);
    canvas.Clip(a);
}

Rect DrawPictureTitle(Canvas& canvas, const Rect& area, const std::string& title, const Style& style) {
    // The fill has to come first, since it covers whatever the area held.
    canvas.FillRect(area, kWhite);
    const Rect titleBox{area.Left, area.Top, area.Width, style.Title * 1.8};
    DrawText(canvas, titleBox, title, {style.Title, true}, kBlack, HAlign::Center, VAlign::Middle);
    return titleBox;
}

}  // namespace plot
