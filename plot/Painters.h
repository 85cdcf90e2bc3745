#pragma once
// The three pictures, drawn onto any canvas: a label over time, a label per
// stride normalized to the gait cycle, and a page of the gait report. Each
// returns the frames of the panels it drew, so a window can map the cursor
// back to time or % cycle and value.
#include <optional>
#include <vector>

#include "plot/Axes.h"
#include "plot/Canvas.h"
#include "plot/PlotModel.h"

namespace plot {

// Left red, right green, as clinical gait reports draw the sides.
Color SideColor(c3d::SideCode side);
// Foot off is dashed, foot strike solid.
Pen FootOffPen(Color color);

std::vector<PanelFrame> PaintTimeSeries(Canvas& canvas, const Rect& area, const TimeSeriesModel& model,
                                        XView view = std::nullopt);
std::vector<PanelFrame> PaintNormalized(Canvas& canvas, const Rect& area, const NormalizedModel& model,
                                        XView view = std::nullopt);

// The logical size of a report page: A4 landscape at 96 dots per inch.
inline constexpr Size kReportPage{1123, 794};
void PaintReportPage(Canvas& canvas, const ReportModel& report, int pageIndex);
// Its pages, the movement analysis profile last when normal data is given.
int ReportPageCount(const ReportModel& report);

// The whole time range of the model's samples.
Range TimeRangeOf(const TimeSeriesModel& model);
inline constexpr Range kCycleRange{0, 100};

}  // namespace plot
