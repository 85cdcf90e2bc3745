#pragma once
// Round-number axis ticks and the frame of one panel: its plot area, the
// ranges it shows, and the mapping between values and device positions.
#include <cmath>
#include <string>
#include <vector>

#include "plot/Canvas.h"
#include "plot/Range.h"

namespace plot {

// Ticks at multiples of 1, 2 or 5 times a power of ten, about `wanted` of
// them, covering the range.
struct Ticks {
    double Step = 1;
    std::vector<double> Values;
};
Ticks RoundTicks(Range range, int wanted);
// The range widened to whole ticks; a flat range is opened around its value.
Range RoundedOut(Range range, int wanted);
std::string TickText(double value, double step);

struct PanelFrame {
    Rect Area;  // the plot area inside the axes
    Range X;
    Range Y;
    double XStep = 0;  // x ticks this far apart while at least three show; 0: round ticks for the width
    double XToDevice(double x) const { return Area.Left + (x - X.Low) / X.Span() * Area.Width; }
    double YToDevice(double y) const { return Area.Bottom() - (y - Y.Low) / Y.Span() * Area.Height; }
    Point ToDevice(double x, double y) const { return {XToDevice(x), YToDevice(y)}; }
    double XFromDevice(double px) const { return X.Low + (px - Area.Left) / Area.Width * X.Span(); }
    double YFromDevice(double py) const { return Y.Low + (Area.Bottom() - py) / Area.Height * Y.Span(); }
};

// The middle of the pixel column that x falls in: a vertical line of one
// pixel there is sharp in a PNG, not smeared over two columns.
inline double PixelColumnCentre(double x) { return std::floor(x) + 0.5; }

// Text heights scale with the picture: a larger picture gets larger text.
struct Style {
    double Text = 12;  // pixel size of tick and axis text
    double Title = 15;
};
Style StyleFor(Size size);

// About as many y ticks as the area's height has room for.
int YTickCount(const Rect& area, const Style& style);

// Axes, grid, tick labels and the panel's name (texts in UTF-8); leaves the canvas clipped to the plot area.
void DrawFrame(Canvas& canvas, const PanelFrame& frame, const std::string& name, const std::string& yUnit,
               const std::string& xTitle, const Style& style);

// Clears the picture's area and writes its title centred at the top. Returns the title's box.
Rect DrawPictureTitle(Canvas& canvas, const Rect& area, const std::string& title, const Style& style);

// The outer box of a panel minus the room its tick labels need.
Rect PlotAreaIn(const Rect& box, const Style& style);

}  // namespace plot
