/*
 * Carries out the plot's drawing calls on a QPainter that the caller owns. Each drawing call sets
 * the pen and brush it needs, so none depends on what an earlier one left; the clip alone stays in
 * force between calls. The constructor saves the painter's state and the destructor restores it,
 * so the canvas has to be destroyed before its painter.
 */
#include "plot/qt/QtCanvas.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include "plot/Text.h"

namespace plot {

namespace {

// Glyphs are laid out at this size and scaled to the run's: whole pixel sizes only are Qt's.
constexpr int kLayoutPixels = 100;

QColor ToQt(Color c) { return QColor(c.R, c.G, c.B, c.A); }

QPolygonF ToQt(std::span<const Point> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) polygon << QPointF(p.X, p.Y);
    return polygon;
}

QFont Face(bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kLayoutPixels);
    font.setBold(bold);
    return font;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter), regular_(Face(false)), bold_(Face(true)) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtCanvas::~QtCanvas() { painter_.restore(); }

void QtCanvas::Polyline(std::span<const Point> points, const Pen& pen) {
    QPen qpen(ToQt(pen.Colour), pen.Width, Qt::SolidLine, pen.Round ? Qt::RoundCap : Qt::FlatCap,
              pen.Round ? Qt::RoundJoin : Qt::BevelJoin);
    // Without a positive width the division below has no meaning, so such a pen stays solid. At
    // width 2 a dash of 6 becomes 3.
    if (!pen.Dash.empty() && pen.Width > 0) {
        QList<qreal> dashes;
        for (double d : pen.Dash) dashes << d / pen.Width;  // Qt counts dashes in pen widths
        qpen.setDashPattern(dashes);
    }
    painter_.setPen(qpen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(ToQt(points));
}

void QtCanvas::FillPolygon(std::span<const Point> points, Color fill) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQt(fill));
    painter_.drawPolygon(ToQt(points));
}

void QtCanvas::Text(const TextRun& run) {
    QString text;
    text.reserve(static_cast<qsizetype>(run.Chars.size()));
    // One byte becomes one UTF-16 unit. The cast to unsigned char comes first because a plain char
    // may be negative above 127.
    for (char c : run.Chars) text += QChar(static_cast<char16_t>(FromWinAnsi(static_cast<unsigned char>(c))));
    const QFont& font = run.Face.Bold ? bold_ : regular_;
    const double drawn = QFontMetricsF(font).horizontalAdvance(text);
    // Stops empty text, which would otherwise divide by zero in the scale; written this way round
    // it also catches NaN.
    if (!(drawn > 0)) return;
    painter_.save();
    // Moving before scaling puts the origin on the baseline start and keeps the position itself
    // unscaled.
    painter_.translate(run.Baseline.X, run.Baseline.Y);
    // Stretches the text to exactly the run's width, whatever font Qt found: text measuring 250
    // for a run of 50 is scaled by 0.2 across.
    painter_.scale(run.Width / drawn, run.Face.Size / kLayoutPixels);
    painter_.setFont(font);
    painter_.setPen(ToQt(run.Colour));
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
}

// A new rectangle replaces the previous one and switches clipping on again after it was off.
void QtCanvas::Clip(const std::optional<Rect>& area) {
    if (area)
        painter_.setClipRect(QRectF(area->Left, area->Top, area->Width, area->Height));
    else
        painter_.setClipping(false);
}

}  // namespace plot
