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
#include "clinic/StrideTable.h"
#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"
#include "plot/NormBand.h"

namespace plot {

// A curve sampled at even steps over time.
struct TimeCurve {
    std::string Name;  // "X", "Y", "Z" or the channel's label
    double Start = 0;  // time of the first sample, s
    double Step = 0;   // s between samples
    // NaN where the sample is not valid: the line breaks there.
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
    std::string Label;  // the label drawn, as the trial names it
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
    std::string Label;                     // the label drawn over this side's strides
    std::vector<CycleComponents> Strides;  // the counted strides: the mean and SD are theirs
    // Strides with missing samples: drawn dashed, left out of the mean.
    std::vector<CycleComponents> LeftOut;
    std::array<MeanAndSd, 3> Components;
    std::optional<double> FootOffPct;  // mean of the counted strides' same-foot-off %
    int Total = 0;                     // the side's valid strides
    int MissingSamples = 0;
    int NoPlateContact = 0;  // left out of the panel altogether
};

// "n = 3 of 4 strides; 1 with missing samples", "n = 0 of 3 strides; no force-plate contact".
std::string StrideCountText(const SideCurves& side);
// The side's entry in a legend, UTF-8: "LKneeAngles (n = 3 of 4 strides)"; a label
// that names no side says whose strides: "Left: C7 (n = 3 of 4 strides)".
std::string SideLegendText(const SideCurves& side);

// One panel of a normalized plot: a component of the label.
struct CyclePanelPlan {
    std::size_t Component = 0;  // 0 X, 1 Y, 2 Z
    std::string Name;           // the plane, or X, Y, Z
    std::string Up, Down;       // what a value above and below zero means; "" where not known
    std::optional<std::pair<double, double>> StandardRange;
};

struct NormalizedModel {
    std::string Title;
    std::string Unit;  // the unit shown: per kg where the file's kinetics are per kg
    std::vector<CyclePanelPlan> Panels;
    std::vector<SideCurves> Sides;  // left first; a side without strides or label is left out
    std::optional<NormBand> Band;   // when normal data is given
};

// Empty Panels when the label is neither a point nor an analog channel.
TimeSeriesModel BuildTimeSeries(const c3d::modKelvane& trial, std::string_view label);
// No sides when the trial has no strides or not the label. Each side draws
// the counted strides of its side and, dashed, those with missing samples;
// without a set, the strides that count for the label (clinic/StrideRules.h).
NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label, const gait::StrideSet& strides);
NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label);

struct ReportPage {
    std::string Title;
    std::vector<NormalizedModel> Rows;  // only the rows the trial holds
};

// One trial of a session's report: its file and its own stride table.
struct SessionTrial {
    std::string FileName;
    std::vector<clinic::StrideTableRow> StrideTable;
};

struct ReportModel {
    std::string FileName;  // "" for a session, whose trials name their files
    std::string Subject;
    bool SubjectGuessed = false;    // a session's subject from its trials' file names
    std::string Date;               // the trial's date, or "file date " and the day the file was written
    std::vector<ReportPage> Pages;  // kinematics first; kinetics when present
    std::vector<clinic::StrideTableRow> StrideTable;
    bool Clinical = false;                   // capture software's definitions, with the trial's stored values beside
    std::optional<MovementProfile> Profile;  // with normal data: a last page
    // A session's trials, in the order named, each with its own table; empty
    // for the report of one trial. The table above is then theirs pooled.
    std::vector<SessionTrial> Trials;
};

// The date is the trial's TRIAL:DATE, else the day the file was last written.
// Each row takes the strides that count for its label.
ReportModel BuildReport(gait::clsGcdCalcs& calcs, const std::string& path, bool clinical = false);

}  // namespace plot
