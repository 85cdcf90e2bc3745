// A page of the gait report: a heading with the trial's file, subject and
// date; a grid of the page's rows by the three planes, left and right
// overlaid as mean and band; beside it the sides' key and, on the first
// page, the stride table.
#include <cmath>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"

namespace plot {

namespace {

constexpr double kSideColumn = 250;
constexpr Style kReportStyle{9, 15};

QString Latin1(const std::string& s) { return QString::fromLatin1(s.c_str()); }

void SetFont(QPainter& painter, double pixels, bool bold) {
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setBold(bold);
    painter.setFont(font);
}

QString Number(double value, const std::string& unit) {
    const int decimals = unit == "steps/min" || unit == "%" ? 1 : 2;
    return QString::number(value, 'f', decimals);
}

// "1.10 ± 0.02", "1.10" for one stride, "–" for none, "treadmill" for a length of a treadmill trial.
QString SummaryText(const clinic::StrideTableRow& row, const clinic::SideSummary& side) {
    if (row.Treadmill) return QStringLiteral("treadmill");
    if (!side.Mean) return QStringLiteral("–");
    QString text = Number(*side.Mean, row.Unit);
    if (side.Sd) text += QStringLiteral(" ± ") + Number(*side.Sd, row.Unit);
    return text;
}

void DrawStrideTable(QPainter& painter, const QRectF& box, const ReportModel& report) {
    const double line = kReportStyle.Text * 1.75;
    SetFont(painter, kReportStyle.Text * 1.2, true);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     report.Clinical ? QStringLiteral("Stride table (clinical), mean ± SD")
                                     : QStringLiteral("Stride table, mean ± SD"));
    const double columns[] = {0, 0.35, 0.52, 0.76};
    const auto cell = [&](int column, double y, const QString& text, int align) {
        const double left = box.left() + columns[column] * box.width();
        const double right = column == 3 ? box.right() : box.left() + columns[column + 1] * box.width();
        painter.drawText(QRectF(left, y, right - left - 3, line), align | Qt::AlignVCenter, text);
    };
    double y = box.top() + line;
    SetFont(painter, kReportStyle.Text * 0.9, true);
    const auto counted = [&](std::size_t side) {
        int n = 0;
        for (const clinic::StrideTableRow& row : report.StrideTable) n = std::max(n, row.Sides[side].N);
        return n;
    };
    cell(1, y, QStringLiteral("Unit"), Qt::AlignLeft);
    painter.setPen(SideColor(c3d::SideCode::Left));
    cell(2, y, QStringLiteral("L n=%1").arg(counted(0)), Qt::AlignRight);
    painter.setPen(SideColor(c3d::SideCode::Right));
    cell(3, y, QStringLiteral("R n=%1").arg(counted(1)), Qt::AlignRight);
    for (const clinic::StrideTableRow& row : report.StrideTable) {
        y += line;
        painter.setPen(QColor(220, 220, 220));
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        SetFont(painter, kReportStyle.Text * 0.85, false);
        painter.setPen(Qt::black);
        cell(0, y, Latin1(row.Name), Qt::AlignLeft);
        cell(1, y, Latin1(row.Unit), Qt::AlignLeft);
        cell(2, y, SummaryText(row, row.Sides[0]), Qt::AlignRight);
        cell(3, y, SummaryText(row, row.Sides[1]), Qt::AlignRight);
        if (!row.Stored[0] && !row.Stored[1]) continue;
        y += line * 0.8;
        painter.setPen(QColor(110, 110, 110));
        cell(0, y - line * 0.1, QStringLiteral("  stored in the file"), Qt::AlignLeft);
        for (std::size_t side = 0; side < 2; ++side)
            if (row.Stored[side])
                cell(static_cast<int>(2 + side), y - line * 0.1, Number(*row.Stored[side], row.Unit), Qt::AlignRight);
    }
}

// The planes keep their columns; a row's only other panel (power) stands first.
std::size_t ReportColumn(const CyclePanelPlan& panel, std::size_t index) {
    if (panel.Name == "Sagittal") return 0;
    if (panel.Name == "Coronal") return 1;
    if (panel.Name == "Transverse") return 2;
    return index;
}

void DrawKey(QPainter& painter, const QRectF& box) {
    SetFont(painter, kReportStyle.Text, false);
    double y = box.top();
    for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        const QColor color = SideColor(side);
        painter.fillRect(QRectF(box.left(), y + 2, 28, kReportStyle.Text * 1.4),
                         QColor(color.red(), color.green(), color.blue(), 45));
        painter.setPen(QPen(color, 2.4));
        painter.drawLine(QPointF(box.left(), y + 2 + kReportStyle.Text * 0.7),
                         QPointF(box.left() + 28, y + 2 + kReportStyle.Text * 0.7));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left() + 36, y, box.width() - 36, kReportStyle.Text * 1.8),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         side == c3d::SideCode::Left ? QStringLiteral("Left: mean ± 1 SD, dashed foot off")
                                                     : QStringLiteral("Right: mean ± 1 SD, dashed foot off"));
        y += kReportStyle.Text * 2;
    }
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportModel& report, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(report.Pages.size())) return;
    const ReportPage& page = report.Pages[static_cast<std::size_t>(pageIndex)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF whole(QPointF(0, 0), kReportPage);
    painter.fillRect(whole, Qt::white);
    const QRectF inner = whole.adjusted(24, 18, -24, -18);

    SetFont(painter, kReportStyle.Title, true);
    painter.setPen(Qt::black);
    const QRectF heading(inner.left(), inner.top(), inner.width(), kReportStyle.Title * 2);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gait report: ") + Latin1(page.Title));
    SetFont(painter, kReportStyle.Text * 1.2, false);
    QString about = QStringLiteral("File: ") + Latin1(report.FileName);
    if (!report.Subject.empty()) about += QStringLiteral("     Subject: ") + Latin1(report.Subject);
    if (!report.Date.empty()) about += QStringLiteral("     Date: ") + Latin1(report.Date);
    about += QStringLiteral("     Page %1 of %2").arg(pageIndex + 1).arg(report.Pages.size());
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, about);
    painter.setPen(QColor(120, 120, 120));
    painter.drawLine(QPointF(inner.left(), heading.bottom()), QPointF(inner.right(), heading.bottom()));

    const QRectF grid(inner.left(), heading.bottom() + 4, inner.width() - kSideColumn,
                      inner.bottom() - heading.bottom() - 4);
    const QRectF side(grid.right() + 16, grid.top() + 10, kSideColumn - 16, grid.height() - 10);
    DrawKey(painter, side);
    if (pageIndex == 0) DrawStrideTable(painter, side.adjusted(0, kReportStyle.Text * 6, 0, 0), report);

    if (page.Rows.empty()) {
        SetFont(painter, kReportStyle.Text * 1.4, false);
        painter.setPen(Qt::black);
        painter.drawText(grid, Qt::AlignCenter, QStringLiteral("The trial holds none of this page's curves."));
    }
    const double rowHeight = grid.height() / static_cast<double>(std::max<std::size_t>(5, page.Rows.size()));
    const double columnWidth = grid.width() / 3;
    for (std::size_t r = 0; r < page.Rows.size(); ++r) {
        const NormalizedModel& row = page.Rows[r];
        for (std::size_t p = 0; p < row.Panels.size(); ++p) {
            const CyclePanelPlan& panel = row.Panels[p];
            const double column = static_cast<double>(ReportColumn(panel, p));
            const QRectF box(grid.left() + column * columnWidth, grid.top() + static_cast<double>(r) * rowHeight,
                             columnWidth, rowHeight);
            const QRectF plotArea = PlotAreaIn(box, kReportStyle);
            PanelFrame frame{plotArea, kCycleRange,
                             RoundedOut(CycleValueRange(row, panel, false), YTickCount(plotArea, kReportStyle)),
                             kCycleTicks};
            DrawFrame(painter, frame, Latin1(row.Title) + QStringLiteral(" · ") + QString::fromStdString(panel.Name),
                      Latin1(row.Unit), r + 1 == page.Rows.size() ? QStringLiteral("% gait cycle") : QString(),
                      kReportStyle);
            DrawCyclePanel(painter, frame, row, panel.Component, false);
            painter.setClipping(false);
            DrawStrideCounts(painter, frame, row, kReportStyle.Text * 0.9);
            DrawDirections(painter, frame, panel, kReportStyle.Text);
        }
    }
    painter.restore();
}

}  // namespace plot
