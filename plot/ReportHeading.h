#pragma once
// What every page of the gait report shares: its text sizes and heading.
#include <string>

#include "plot/Axes.h"
#include "plot/PlotModel.h"

namespace plot {

inline constexpr Style kReportStyle{9, 15};

// Clears the page and writes "Gait report: title" with the trial's file,
// subject, date and page number; returns the area below the heading.
Rect DrawReportHeading(Canvas& canvas, const ReportModel& report, const std::string& title, int pageIndex);

// The movement analysis profile page.
void PaintMapPage(Canvas& canvas, const ReportModel& report, int pageIndex);

}  // namespace plot
