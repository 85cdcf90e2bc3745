#pragma once
// The three pictures, drawn onto any paint device through a QPainter: a
// label over time, a label per stride normalized to the gait cycle, and a
// page of the gait report. Each returns the frames of the panels it drew, so
// a window can map the cursor back to time or % cycle and value.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <vector>

#include "plot/Axes.h"
#include "plot/PlotModel.h"

namespace plot {

// Left red, right green, as clinical gait reports draw the sides.
QColor SideColor(c3d::SideCode side);
// Foot off is dashed, foot strike solid.
QPen FootOffPen(const QColor& color);

std::vector<PanelFrame> PaintTimeSeries(QPainter& painter, const QRectF& area, const TimeSeriesModel& model,
                                        XView view = std::nullopt);
std::vector<PanelFrame> PaintNormalized(QPainter& painter, const QRectF& area, const NormalizedModel& model,
                                        XView view = std::nullopt);

// The logical size of a report page: A4 landscape at 96 dots per inch.
inline constexpr QSizeF kReportPage{1123, 794};
void PaintReportPage(QPainter& painter, const ReportModel& report, int pageIndex);

// The whole time range of the model's samples.
Range TimeRangeOf(const TimeSeriesModel& model);
inline constexpr Range kCycleRange{0, 100};

}  // namespace plot
