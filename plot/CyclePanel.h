#pragma once
// One panel of curves over the gait cycle, shared by the normalized plot and
// the report page.
#include "plot/Axes.h"
#include "plot/Canvas.h"
#include "plot/PlotModel.h"

namespace plot {

// The values the panel must show: each side's mean ± SD, and the strides when drawn.
Range CycleValueRange(const NormalizedModel& model, std::size_t component, bool strideLines);
void DrawCyclePanel(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component,
                    bool strideLines);
// A short line in each side's colour and the side's label.
void DrawSideLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize);

}  // namespace plot
