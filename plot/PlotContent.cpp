#include "plot/PlotContent.h"

#include <algorithm>

#include "gait/TrialSplines.h"

namespace plot {

PlotContent BuildPlot(const c3d::modKelvane& trial, const PlotRequest& request, const std::string& path) {
    if (request.Kind == PlotKind::OverTime) return BuildTimeSeries(trial, request.Label);
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    if (request.Kind == PlotKind::Normalized) return BuildNormalized(calcs, request.Label);
    return BuildReport(calcs, path, request.Clinical);
}

int PageCount(const PlotContent& content) {
    if (const auto* report = std::get_if<ReportModel>(&content)) return static_cast<int>(report->Pages.size());
    return 1;
}

std::optional<Range> FullXRange(const PlotContent& content) {
    if (const auto* series = std::get_if<TimeSeriesModel>(&content)) return TimeRangeOf(*series);
    if (std::holds_alternative<NormalizedModel>(content)) return kCycleRange;
    return std::nullopt;
}

PictureLayout LayoutFor(const PlotContent& content, QSize size) {
    if (std::holds_alternative<ReportModel>(content))
        return {kReportPage, kReportPage.toSize(), true, PageCount(content)};
    return {QSizeF(size), size, false, 1};
}

std::vector<PanelFrame> PaintPlot(QPainter& painter, const QRectF& area, const PlotContent& content, XView view,
                                  int page) {
    if (const auto* series = std::get_if<TimeSeriesModel>(&content))
        return PaintTimeSeries(painter, area, *series, view);
    if (const auto* curves = std::get_if<NormalizedModel>(&content))
        return PaintNormalized(painter, area, *curves, view);
    const double scale = std::min(area.width() / kReportPage.width(), area.height() / kReportPage.height());
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.translate(area.center() - QPointF(kReportPage.width(), kReportPage.height()) * scale / 2);
    painter.scale(scale, scale);
    PaintReportPage(painter, std::get<ReportModel>(content), page);
    painter.restore();
    return {};
}

bool WritePlot(const std::string& path, const PlotContent& content, QSize size, XView view, std::string* reason) {
    const PictureLayout layout = LayoutFor(content, size);
    return WritePicture(
        path, layout,
        [&](QPainter& painter, int page) {
            PaintPlot(painter, QRectF(QPointF(0, 0), layout.Logical), content, view, page);
        },
        reason);
}

}  // namespace plot
