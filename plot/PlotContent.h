#pragma once
// One picture ready to draw: the model of the asked-for kind, how it is laid
// out in a file, and how it is painted into any area, zoomed or whole.
#include <QPainter>
#include <variant>

#include "plot/Painters.h"
#include "plot/PictureFile.h"
#include "plot/PlotRequest.h"

namespace plot {

using PlotContent = std::variant<TimeSeriesModel, NormalizedModel, ReportModel>;

// The caller has checked that the trial can give the picture (app::PlotRefusal).
PlotContent BuildPlot(const c3d::modKelvane& trial, const PlotRequest& request, const std::string& path);

int PageCount(const PlotContent& content);
// The x range of the whole picture; nothing for the report, which does not zoom.
std::optional<Range> FullXRange(const PlotContent& content);
// A plot of the given pixel size; the report in A4 landscape pages whatever the size.
PictureLayout LayoutFor(const PlotContent& content, QSize size);
// A report page is scaled to fit the area, keeping its shape.
std::vector<PanelFrame> PaintPlot(QPainter& painter, const QRectF& area, const PlotContent& content, XView view,
                                  int page);
// Every page of the picture, the plots shown at the given x range.
bool WritePlot(const std::string& path, const PlotContent& content, QSize size, XView view, std::string* reason);

}  // namespace plot
