// A label over the gait cycle: each side's strides as thin lines, its mean
// as a thick line inside a band of one standard deviation, and a dashed line
// at the side's mean foot off. The report draws the same panels without the
// stride lines.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QPolygonF>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"

namespace plot {

namespace {

double CyclePct(std::size_t sample) { return 100.0 * static_cast<double>(sample) / (gait::kCurveSamples - 1); }

QPolygonF CycleLine(const CycleCurve& values, const PanelFrame& frame) {
    QPolygonF line;
    line.reserve(gait::kCurveSamples);
    for (std::size_t j = 0; j < values.size(); ++j) line << frame.ToDevice(CyclePct(j), values[j]);
    return line;
}

QColor WithAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

}  // namespace

Range CycleValueRange(const NormalizedModel& model, const CyclePanelPlan& panel, bool strideLines) {
    const std::size_t component = panel.Component;
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    if (panel.StandardRange) r = {panel.StandardRange->first, panel.StandardRange->second};
    const auto take = [&r](double v) {
        r.Low = std::min(r.Low, v);
        r.High = std::max(r.High, v);
    };
    for (const SideCurves& side : model.Sides) {
        const MeanAndSd& m = side.Components[component];
        for (std::size_t j = 0; j < m.Mean.size() && !side.Strides.empty(); ++j) {
            take(m.Mean[j] - m.Sd[j]);
            take(m.Mean[j] + m.Sd[j]);
        }
        if (strideLines)
            for (const auto* strides : {&side.Strides, &side.LeftOut})
                for (const CycleComponents& stride : *strides)
                    for (float v : stride[component]) take(v);
    }
    if (r.Low > r.High) return {0, 0};
    return r;
}

void DrawCyclePanel(QPainter& painter, const PanelFrame& frame, const NormalizedModel& model, std::size_t component,
                    bool strideLines) {
    for (const SideCurves& side : model.Sides) {
        const QColor color = SideColor(side.Side);
        const MeanAndSd& m = side.Components[component];
        if (strideLines) {
            QPen dashed(WithAlpha(color, 140), 0.8);
            dashed.setDashPattern({3, 3});
            painter.setPen(dashed);
            for (const CycleComponents& stride : side.LeftOut)
                painter.drawPolyline(CycleLine(stride[component], frame));
        }
        if (side.Strides.empty()) continue;  // nothing to average
        QPolygonF band;
        band.reserve(2 * gait::kCurveSamples);
        for (std::size_t j = 0; j < m.Mean.size(); ++j) band << frame.ToDevice(CyclePct(j), m.Mean[j] + m.Sd[j]);
        for (std::size_t j = m.Mean.size(); j-- > 0;) band << frame.ToDevice(CyclePct(j), m.Mean[j] - m.Sd[j]);
        if (side.Strides.size() > 1) {  // one stride has no spread to show
            painter.setPen(Qt::NoPen);
            painter.setBrush(WithAlpha(color, 45));
            painter.drawPolygon(band);
            painter.setBrush(Qt::NoBrush);
        }
        if (strideLines) {
            painter.setPen(QPen(WithAlpha(color, 110), 0.8));
            for (const CycleComponents& stride : side.Strides)
                painter.drawPolyline(CycleLine(stride[component], frame));
        }
        if (side.FootOffPct) {
            painter.setPen(FootOffPen(color));
            const double x = frame.XToDevice(*side.FootOffPct);
            painter.drawLine(QPointF(x, frame.Area.top()), QPointF(x, frame.Area.bottom()));
        }
        painter.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(CycleLine(m.Mean, frame));
    }
}

void DrawDirections(QPainter& painter, const PanelFrame& frame, const CyclePanelPlan& panel, double textSize) {
    if (panel.Up.empty()) return;
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(textSize * 0.9)));
    font.setBold(false);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(110, 110, 110));
    const QRectF inside = frame.Area.adjusted(textSize * 0.3, textSize * 0.1, 0, -textSize * 0.1);
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(panel.Up));
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(panel.Down));
    font.setItalic(false);
    painter.setFont(font);
}

void DrawStrideCounts(QPainter& painter, const PanelFrame& frame, const NormalizedModel& model, double textSize) {
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(textSize)));
    font.setBold(false);
    painter.setFont(font);
    double y = frame.Area.top() + textSize * 0.1;
    for (const SideCurves& side : model.Sides) {
        const QString text = QStringLiteral("%1 n=%2 of %3")
                                 .arg(side.Side == c3d::SideCode::Left ? QStringLiteral("L") : QStringLiteral("R"))
                                 .arg(side.Strides.size())
                                 .arg(side.Total);
        painter.setPen(SideColor(side.Side));
        painter.drawText(QRectF(frame.Area.left(), y, frame.Area.width() - textSize * 0.3, textSize * 1.2),
                         Qt::AlignRight | Qt::AlignTop, text);
        y += textSize * 1.1;
    }
    y += textSize * 0.3;
    for (const SideCurves& side : model.Sides) {
        if (!side.Strides.empty()) continue;
        const QString why = side.NoPlateContact > 0 ? QStringLiteral("no force-plate contact")
                                                    : QStringLiteral("every stride has missing samples");
        painter.setPen(SideColor(side.Side));
        painter.drawText(QRectF(frame.Area.left(), y, frame.Area.width(), textSize * 1.5),
                         Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(c3d::SideName(side.Side)) + QStringLiteral(": ") + why);
        y += textSize * 1.5;
    }
}

void DrawSideLegend(QPainter& painter, const QRectF& box, const NormalizedModel& model, double textSize) {
    double x = box.left();
    for (const SideCurves& side : model.Sides) {
        const double y = box.center().y();
        painter.setPen(QPen(SideColor(side.Side), 2.4));
        painter.drawLine(QPointF(x, y), QPointF(x + textSize * 2, y));
        painter.setPen(Qt::black);
        const QString text = QString::fromLatin1(side.Label.c_str()) + QStringLiteral(" (") +
                             QString::fromStdString(StrideCountText(side)) + QStringLiteral(")");
        const QRectF textBox(x + textSize * 2.5, box.top(), textSize * 40, box.height());
        QRectF used;
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text, &used);
        x = used.right() + textSize * 2;
    }
}

std::vector<PanelFrame> PaintNormalized(QPainter& painter, const QRectF& area, const NormalizedModel& model,
                                        XView view) {
    std::vector<PanelFrame> frames;
    const Style style = StyleFor(area.size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF titleBox = DrawPictureTitle(painter, area, QString::fromLatin1(model.Title.c_str()), style);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(style.Text)));
    painter.setFont(font);
    const QRectF legendBox(area.left() + style.Text * 5.2, titleBox.bottom(), area.width(), style.Text * 1.6);
    DrawSideLegend(painter, legendBox, model, style.Text);

    const double width = area.width() / static_cast<double>(std::max<std::size_t>(1, model.Panels.size()));
    for (std::size_t c = 0; c < model.Panels.size(); ++c) {
        const CyclePanelPlan& panel = model.Panels[c];
        const QRectF box(area.left() + static_cast<double>(c) * width, legendBox.bottom(), width,
                         area.bottom() - legendBox.bottom());
        const QRectF plotArea = PlotAreaIn(box, style);
        PanelFrame frame{plotArea, view.value_or(kCycleRange),
                         RoundedOut(CycleValueRange(model, panel, true), YTickCount(plotArea, style)), kCycleTicks};
        DrawFrame(painter, frame, QString::fromStdString(panel.Name), QString::fromLatin1(model.Unit.c_str()),
                  QStringLiteral("% gait cycle"), style);
        DrawCyclePanel(painter, frame, model, panel.Component, true);
        painter.setClipping(false);
        DrawStrideCounts(painter, frame, model, style.Text);
        DrawDirections(painter, frame, panel, style.Text);
        painter.setClipping(false);
        frames.push_back(frame);
    }
    painter.restore();
    return frames;
}

}  // namespace plot
