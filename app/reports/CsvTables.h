#pragma once
// The tables of the data and gait results as CSV, one row per observation,
// for spreadsheets, R or pandas: a header row, then the rows of every file,
// the file's name in the first column. The values are the results the text
// reports show, in full single precision.
//
// Like the text reports, a table that needs a label is refused first (the
// same refusals), and its rows reach the sink in large pieces from one series
// at a time.
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"
#include "text/ReportSink.h"

namespace app {

// Each header line with its line end.
inline constexpr std::string_view kCsvPointsHeader = "file,frame,time,x,y,z\n";
inline constexpr std::string_view kCsvAnalogHeader = "file,frame,sample,time,value\n";
inline constexpr std::string_view kCsvNormalizedHeader = "file,side,stride,percent,x,y,z\n";
inline constexpr std::string_view kCsvEventsHeader = "file,side,type,time,frame\n";
// With the source of each event, when a chosen rule gave the trial its events.
inline constexpr std::string_view kCsvEventsSourceHeader = "file,side,type,time,frame,source\n";
// The events table's header for the trial's events.
std::string_view CsvEventsHeader(const c3d::modKelvane& trial);
// file, side, stride, then each measure with its unit: "Speed [mm/s]".
std::string CsvMeasuresHeader();

// frame: the file's frame number, as the point report shows it.
void WriteCsvPointRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                       text::ReportSink& out);
// sample: the sample's number in the whole channel (the analog report's slice);
// time: its frame's time.
void WriteCsvAnalogRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                        text::ReportSink& out);
// side and stride: the stride's side name and its number on that side. The
// rows of a stride set's counted strides; without one, every valid stride.
void WriteCsvMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, const gait::StrideSet& strides,
                         text::ReportSink& out);
inline void WriteCsvMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, text::ReportSink& out) {
    WriteCsvMeasureRows(file, calcs, gait::StrideSet::AllValid(calcs.Trial()), out);
}
// percent: 0, 2, ... 100 of the stride.
void WriteCsvNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, const gait::StrideSet& strides,
                            std::string_view label, text::ReportSink& out);
inline void WriteCsvNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, std::string_view label,
                                   text::ReportSink& out) {
    WriteCsvNormalizedRows(file, calcs, gait::StrideSet::AllValid(calcs.Trial()), label, out);
}
// The tables a clinician reads (csv --clinical): an empty field where a
// sample is not valid, never 0; the label each row holds; for the normalized
// table, the side's label of the pair over each side's strides (asked for
// LKneeAngles, right strides carry RKneeAngles) and whether the stride counts
// (clinic/StrideRules.h); the measures by capture software's definitions
// (clinic/ClinicalMeasures.h), lengths in metres, empty on a treadmill.
inline constexpr std::string_view kCsvClinicalPointsHeader = "file,label,frame,time,x,y,z\n";
inline constexpr std::string_view kCsvClinicalNormalizedHeader = "file,label,side,stride,valid,percent,x,y,z\n";
std::string CsvClinicalMeasuresHeader();
void WriteCsvClinicalPointRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                               text::ReportSink& out);
void WriteCsvClinicalNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, std::string_view label,
                                    text::ReportSink& out);
void WriteCsvClinicalMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, text::ReportSink& out);

// The three event lists in the event report's order; frame: the frame a valid
// stride's event is tagged on, empty for the other events; source: the rule,
// the markers or the plate that gave the event, when a chosen rule gave them.
void WriteCsvEventRows(std::string_view file, const c3d::modKelvane& trial, text::ReportSink& out);

}  // namespace app
