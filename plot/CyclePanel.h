#pragma once
// One panel of curves over the gait cycle, shared by the normalized plot and
// the report page.
#include "plot/Axes.h"
#include "plot/Canvas.h"
#include "plot/PlotModel.h"

namespace plot {

// The values the panel must show: each side's mean ± SD, and the strides when drawn.
// A panel with a standard range shows at least that range.
Range CycleValueRange(const NormalizedModel& model, const CyclePanelPlan& panel, bool strideLines);
// Ticks every 20 % of the cycle.
inline constexpr double kCycleTicks = 20;
void DrawCyclePanel(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component,
                    bool strideLines);
// What a value above and below zero means, at the top and bottom of the axis.
void DrawDirections(Canvas& canvas, const PanelFrame& frame, const CyclePanelPlan& panel, double textSize);
// Each side's n at the panel's top right ("L n=3 of 4"), and which side has
// no stride left to average and why.
void DrawStrideCounts(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, double textSize);
// A short line in each side's colour and the side's label.
void DrawSideLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize);

}  // namespace plot
