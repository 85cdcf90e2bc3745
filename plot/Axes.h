#pragma once
// Round-number axis ticks and the frame of one panel: its plot area, the
// ranges it shows, and the mapping between values and device positions.
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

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
QString TickText(double value, double step);

struct PanelFrame {
    QRectF Area;  // the plot area inside the axes
    Range X;
    Range Y;
    double XStep = 0;  // x ticks this far apart while at least three show; 0: round ticks for the width
    double XToDevice(double x) const { return Area.left() + (x - X.Low) / X.Span() * Area.width(); }
    double YToDevice(double y) const { return Area.bottom() - (y - Y.Low) / Y.Span() * Area.height(); }
    QPointF ToDevice(double x, double y) const { return {XToDevice(x), YToDevice(y)}; }
    double XFromDevice(double px) const { return X.Low + (px - Area.left()) / Area.width() * X.Span(); }
    double YFromDevice(double py) const { return Y.Low + (Area.bottom() - py) / Area.height() * Y.Span(); }
};

// Text heights scale with the picture: a larger picture gets larger text.
struct Style {
    double Text = 12;  // pixel size of tick and axis text
    double Title = 15;
};
Style StyleFor(QSizeF size);

// About as many y ticks as the area's height has room for.
int YTickCount(const QRectF& area, const Style& style);

// Axes, grid, tick labels and the panel's name; leaves the painter's clip on the plot area.
void DrawFrame(QPainter& painter, const PanelFrame& frame, const QString& name, const QString& yUnit,
               const QString& xTitle, const Style& style);

// Clears the picture's area and writes its title centred at the top; the
// painter keeps the title's size in a plain font. Returns the title's box.
QRectF DrawPictureTitle(QPainter& painter, const QRectF& area, const QString& title, const Style& style);

// The outer box of a panel minus the room its tick labels need.
QRectF PlotAreaIn(const QRectF& box, const Style& style);

}  // namespace plot
