#pragma once
// One picture ready to draw: the model of the asked-for kind, how it is laid
// out in a file, and how it is painted into any area, zoomed or whole.
#include <variant>

#include "plot/Painters.h"
#include "plot/PictureLayout.h"
#include "plot/PlotRequest.h"

namespace plot {

using PlotContent = std::variant<TimeSeriesModel, NormalizedModel, ReportModel>;

// The caller has checked that the trial can give the picture (app::PlotRefusal).
PlotContent BuildPlot(const c3d::modKelvane& trial, const PlotRequest& request, const std::string& path);

int PageCount(const PlotContent& content);
// The x range of the whole picture; nothing for the report, which does not zoom.
std::optional<Range> FullXRange(const PlotContent& content);
// A plot of the given pixel size; the report in A4 landscape pages whatever the size.
PictureLayout LayoutFor(const PlotContent& content, PixelSize size);
// A report page is scaled to fit the area, keeping its shape.
std::vector<PanelFrame> PaintPlot(Canvas& canvas, const Rect& area, const PlotContent& content, XView view, int page);

}  // namespace plot
