#pragma once
// What the pictures show, taken from the core's results: a label's series
// with the trial's stride events, a label's 51-sample curves per stride with
// each side's foot off, and the report's panels and measure means. Nothing
// here draws; the painters turn these into pictures.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "c3d/modKelvane.h"
#include "clinic/Curves.h"
#include "clinic/ReportPlan.h"
#include "gait/clsGcdCalcs.h"
#include "plot/NormBand.h"

namespace plot {

// A curve sampled at even steps over time.
struct TimeCurve {
    std::string Name;  // "X", "Y", "Z" or the channel's label
    double Start = 0;  // time of the first sample, s
    double Step = 0;   // s between samples
    std::vector<float> Values;
    double TimeAt(std::size_t i) const { return Start + Step * static_cast<double>(i); }
};

struct EventMark {
    c3d::SideCode Side = c3d::SideCode::None;
    c3d::EventTypeCode Type = c3d::EventTypeCode::Other;
    double Time = 0;
};

struct TimeSeriesModel {
    std::string Title;
    // "" when the file names none; "raw values" for a channel drawn as stored
    std::string Unit;
    std::vector<TimeCurve> Panels;  // analog channels in their units, not as stored
    std::vector<EventMark> Events;  // the valid strides' events
};

using clinic::CycleComponents;
using clinic::CycleCurve;
using clinic::MeanAndSd;

// One side's strides of a normalized plot.
struct SideCurves {
    c3d::SideCode Side = c3d::SideCode::None;
    std::string Label;  // the label drawn over this side's strides
    std::vector<CycleComponents> Strides;
    std::array<MeanAndSd, 3> Components;
    std::optional<double> FootOffPct;  // mean of the strides' same-foot-off %
};

struct NormalizedModel {
    std::string Title;
    std::string Unit;
    std::array<std::string, 3> PanelNames;
    std::vector<SideCurves> Sides;  // left first; a side without strides or label is left out
    std::optional<NormBand> Band;   // when normal data is given
};

// Empty Panels when the label is neither a point nor an analog channel.
TimeSeriesModel BuildTimeSeries(const c3d::modKelvane& trial, std::string_view label);
// No sides when the trial has no strides or not the label.
NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label);

using clinic::MeasureRow;

struct ReportPage {
    std::string Title;
    std::vector<NormalizedModel> Rows;  // only the rows the trial holds
};

struct ReportModel {
    std::string FileName;
    std::string Subject;
    std::string Date;
    std::vector<ReportPage> Pages;  // kinematics first; kinetics when present
    std::vector<MeasureRow> Measures;
    std::optional<MovementProfile> Profile;  // with normal data: a last page
};

// The date is the trial's TRIAL:DATE, else the day the file was last written.
ReportModel BuildReport(gait::clsGcdCalcs& calcs, const std::string& path);

}  // namespace plot
