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
inline constexpr Color kNormBandGrey{150, 150, 150, 80};

// The polygon of mean ± 1 SD.
std::vector<Point> SdBand(const MeanAndSd& curve, const PanelFrame& frame);
// The normal band: the range it needs, drawn behind the curves, its legend
// entry ("no normal data ..." when the norms lack the label); the entry's width.
void WidenByNormBand(Range& range, const NormalizedModel& model, std::size_t component);
void DrawNormBand(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component);
double DrawNormBandLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize);
// The report panel's title ending: the band's n, or that the norms lack it.
std::string NormBandNote(const NormalizedModel& model, std::size_t component);
// The grey key of the report's side column; the height it took.
double DrawNormBandKey(Canvas& canvas, const Rect& box, double textSize);
// A short line in each side's colour and the side's label, then the normal band's entry.
void DrawSideLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize);

}  // namespace plot
