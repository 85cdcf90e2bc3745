/*
 * Turns a plot request into one of three models and sends each later question, such as page count,
 * x range, file layout or painting, to the code for the model held. BuildPlot comes first; the
 * other functions only read its result, so one content can be painted repeatedly at different
 * sizes and zooms.
 */
#include "plot/PlotContent.h"

#include <algorithm>

#include "gait/TrialSplines.h"

namespace plot {

PlotContent BuildPlot(const c3d::modKelvane& trial, const PlotRequest& request, const std::string& path) {
    // Answered before the splines are built, as a plot over time reads the trial's samples
    // directly.
    if (request.Kind == PlotKind::OverTime) return BuildTimeSeries(trial, request.Label);
    // The splines must be declared before the calculations that use them. Both end with this call,
    // while the model returned holds its own values.
    gait::TrialSplines splines(trial, gait::NonFiniteSamples::Bridged);
    gait::clsGcdCalcs calcs(splines);
    if (request.Kind == PlotKind::Normalized) return BuildNormalized(calcs, request.Label);
    return BuildReport(calcs, path, request.Clinical);
}

int PageCount(const PlotContent& content) {
    if (const auto* report = std::get_if<ReportModel>(&content)) return ReportPageCount(*report);
    return 1;
}

std::optional<Range> FullXRange(const PlotContent& content) {
    if (const auto* series = std::get_if<TimeSeriesModel>(&content)) return TimeRangeOf(*series);
    if (std::holds_alternative<NormalizedModel>(content)) return kCycleRange;
    return std::nullopt;
}

PictureLayout LayoutFor(const PlotContent& content, PixelSize size) {
    if (std::holds_alternative<ReportModel>(content))
        return {kReportPage,
                {static_cast<int>(kReportPage.Width), static_cast<int>(kReportPage.Height)},
                true,
                PageCount(content),
                ""};
    // One painters' unit is one pixel here, and one point in a PDF.
    return {{static_cast<double>(size.Width), static_cast<double>(size.Height)}, size, false, 1, ""};
}

std::vector<PanelFrame> PaintPlot(Canvas& canvas, const Rect& area, const PlotContent& content, XView view, int page) {
    if (const auto* series = std::get_if<TimeSeriesModel>(&content))
        return PaintTimeSeries(canvas, area, *series, view);
    if (const auto* curves = std::get_if<NormalizedModel>(&content))
        return PaintNormalized(canvas, area, *curves, view);
    const double scale = std::min(area.Width / kReportPage.Width, area.Height / kReportPage.Height);
    // Whitens the whole area first, including the margins the fitted page does not cover.
    canvas.FillRect(area, kWhite);
    // Centres the page: in an area of 1123 by 900 at the origin the scale is 1 and the page starts
    // 450 - 397 = 53 down.
    PlacedCanvas placed(
        canvas, scale,
        {area.CenterX() - kReportPage.Width * scale / 2, area.CenterY() - kReportPage.Height * scale / 2});
    PaintReportPage(placed, std::get<ReportModel>(content), page);
    // No frames, so a window has nothing to map the cursor to on a report page.
    return {};
}

}  // namespace plot
