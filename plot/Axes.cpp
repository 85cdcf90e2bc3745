#include "plot/Axes.h"

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

// The next step down the 1, 2, 5 ladder.
double SmallerStep(double step) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / magnitude;
    return mantissa > 4.5 ? 2 * magnitude : mantissa > 1.5 ? magnitude : magnitude / 2;
}

std::vector<double> TicksAt(Range range, double step) {
    std::vector<double> values;
    for (double k = std::ceil(range.Low / step - 1e-9); k * step <= range.High + step * 1e-9; ++k)
        values.push_back(k * step);
    return values;
}

}  // namespace

Ticks RoundTicks(Range range, int wanted) {
    Ticks ticks;
    const double span = range.Span();
    if (!(span > 0) || !std::isfinite(span)) return ticks;
    const double raw = span / std::max(1, wanted);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    ticks.Step = 10 * magnitude;
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw) {
            ticks.Step = m * magnitude;
            break;
        }
    ticks.Values = TicksAt(range, ticks.Step);
    // A short axis still gets ticks towards its ends, not one in the middle alone.
    while (ticks.Values.size() < 3) {
        ticks.Step = SmallerStep(ticks.Step);
        ticks.Values = TicksAt(range, ticks.Step);
    }
    return ticks;
}

Range RoundedOut(Range range, int wanted) {
    if (!std::isfinite(range.Low) || !std::isfinite(range.High)) return {0, 1};
    if (range.High <= range.Low) {
        const double pad = std::max(1.0, std::fabs(range.Low) * 0.1);
        range = {range.Low - pad, range.Low + pad};
    }
    const double step = RoundTicks(range, wanted).Step;
    return {std::floor(range.Low / step + 1e-9) * step, std::ceil(range.High / step - 1e-9) * step};
}

QString TickText(double value, double step) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    double rounded = std::round(value / step) * step;
    if (std::fabs(rounded) < step * 1e-6) rounded = 0;  // no "-0"
    return QString::number(rounded, 'f', decimals);
}

Style StyleFor(QSizeF size) {
    const double scale = std::clamp(std::min(size.width() / 1000.0, size.height() / 650.0), 0.6, 2.5);
    return {11 * scale, 14 * scale};
}

QRectF PlotAreaIn(const QRectF& box, const Style& style) {
    return box.adjusted(style.Text * 5.2, style.Text * 1.8, -style.Text * 0.8, -style.Text * 2.6);
}

int YTickCount(const QRectF& area, const Style& style) {
    return std::max(2, static_cast<int>(area.height() / (style.Text * 3)));
}

void DrawFrame(QPainter& painter, const PanelFrame& frame, const QString& name, const QString& yUnit,
               const QString& xTitle, const Style& style) {
    painter.setClipping(false);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.Text))));
    painter.setFont(font);
    const QRectF& a = frame.Area;
    const QPen grid(QColor(225, 225, 225), 0);
    const QPen axis(QColor(60, 60, 60), 0);
    const double gap = style.Text * 0.4;

    const Ticks yTicks = RoundTicks(frame.Y, YTickCount(a, style));
    for (double v : yTicks.Values) {
        const double y = frame.YToDevice(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
        painter.setPen(axis);
        painter.drawText(QRectF(a.left() - style.Text * 5, y - style.Text, style.Text * 5 - gap, style.Text * 2),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(v, yTicks.Step));
    }
    Ticks xTicks = RoundTicks(frame.X, std::max(2, static_cast<int>(a.width() / (style.Text * 6))));
    if (frame.XStep > 0 && frame.X.Span() / frame.XStep >= 2) xTicks = {frame.XStep, TicksAt(frame.X, frame.XStep)};
    for (double v : xTicks.Values) {
        const double x = frame.XToDevice(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        painter.setPen(axis);
        painter.drawText(QRectF(x - style.Text * 4, a.bottom() + gap, style.Text * 8, style.Text * 1.3),
                         Qt::AlignHCenter | Qt::AlignTop, TickText(v, xTicks.Step));
    }
    painter.setPen(axis);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(a);
    painter.drawText(QRectF(a.left(), a.top() - style.Text * 1.6, a.width(), style.Text * 1.5),
                     Qt::AlignLeft | Qt::AlignBottom, yUnit.isEmpty() ? name : name + "  (" + yUnit + ")");
    if (!xTitle.isEmpty())
        painter.drawText(QRectF(a.left(), a.bottom() + style.Text * 1.3, a.width(), style.Text * 1.3),
                         Qt::AlignRight | Qt::AlignTop, xTitle);
    painter.setClipRect(a);
}

QRectF DrawPictureTitle(QPainter& painter, const QRectF& area, const QString& title, const Style& style) {
    painter.fillRect(area, Qt::white);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(style.Title)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF titleBox(area.left(), area.top(), area.width(), style.Title * 1.8);
    painter.drawText(titleBox, Qt::AlignCenter, title);
    font.setBold(false);
    painter.setFont(font);
    return titleBox;
}

}  // namespace plot
