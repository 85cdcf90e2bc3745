/*
 * Holds the table of reports that front ends pick from by name. Each entry joins a name and
 * description with the inputs it takes and three functions: a refusal asked before the report, the
 * writer, and a shortfall that tells what was lacking although the report could run. Small
 * adapters give every report the same signatures and pick what it needs from ReportInputs. The
 * functions share no state, so a lookup made for the refusal is made again for the writing.
 */
#include "app/reports/ReportCatalogue.h"

#include <cstdlib>
#include <iterator>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/GaitReports.h"
#include "app/reports/HeaderReports.h"
#include "app/reports/ParameterReports.h"
#include "gait/TrialSplines.h"

namespace app {

namespace {

using In = ReportInputs;
using Trial = c3d::modKelvane;

// Fills the refusal or the shortfall place of an entry that has none, so a caller can call both
// without a test.
std::string NoRefusal(const Trial&, const In&) { return ""; }

// The writer is a template argument, so each use becomes a plain function with the table's
// signature.
template <void (*Write)(const Trial&, text::ReportSink&)>
void WholeTrial(const Trial& trial, const In&, text::ReportSink& out) {
    Write(trial, out);
}

void ParamHeader(const Trial& trial, const In&, text::ReportSink& out) {
    WriteParameterHeader(trial.ReadParamSectionHeader(), out);
}

// Returns just the text and drops the record found; Group looks it up again and writes nothing if
// that lookup is refused.
std::string GroupRefusal(const Trial& trial, const In& in) { return LookUpGroup(trial, in.group).Refusal; }
void Group(const Trial& trial, const In& in, text::ReportSink& out) {
    WriteMatchingGroupAndAllParams(trial, LookUpGroup(trial, in.group), out);
}

// Refuses only for a missing group. With the group there but not the parameter, the report runs
// and ParamShortfall gives the text.
std::string ParamRefusal(const Trial& trial, const In& in) {
    return LookUpGroupAndParam(trial, in.group, in.param).Refusal;
}
void Param(const Trial& trial, const In& in, text::ReportSink& out) {
    WriteMatchingGroupAndMatchingParam(LookUpGroupAndParam(trial, in.group, in.param), out);
}
// The report says so too; the command line also fails the lookup.
std::string ParamShortfall(const Trial& trial, const In& in) {
    return LookUpGroupAndParam(trial, in.group, in.param).Records.Param.GroupNumber == 0 ? "param not found" : "";
}

// Adapts a refusal that takes a label. The label is passed on as typed.
template <std::string (*Refusal)(const Trial&, std::string_view)>
std::string LabelRefusal(const Trial& trial, const In& in) {
    return Refusal(trial, in.label);
}
// Serves the point and the analog report, the two that also take the tagEvents choice.
template <void (*Write)(const Trial&, std::string_view, bool, text::ReportSink&)>
void LabelReport(const Trial& trial, const In& in, text::ReportSink& out) {
    Write(trial, in.label, in.tagEvents, out);
}

// Events a chosen rule could not find: the command line fails as without strides.
std::string EventsShortfall(const Trial& trial, const In&) { return trial.Trial().Origin.Refusal; }

// calcs is built from splines, so splines is declared first and destroyed last. No stride set is
// passed, which means every valid stride is reported.
void Measures(const Trial& trial, const In&, text::ReportSink& out) {
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    WriteStrideMeasures(calcs, out);
}
// The report runs without strides (it is then one empty line); the command
// line still says there was nothing to measure.
std::string MeasuresShortfall(const Trial& trial, const In&) { return GcdFilesRefusal(trial); }

// Builds its own splines and calcs as Measures does, so neither report depends on the other having
// run.
void Normalized(const Trial& trial, const In& in, text::ReportSink& out) {
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    WriteNormalizedCurves(calcs, in.label, out);
}

// The input lists are named because entries share them: points and normalized both take
// kPointLabel.
constexpr ReportInput kGroup[] = {ReportInput::Group};
constexpr ReportInput kGroupAndParam[] = {ReportInput::Group, ReportInput::Param};
constexpr ReportInput kPointLabel[] = {ReportInput::PointLabel};
constexpr ReportInput kAnalogLabel[] = {ReportInput::AnalogLabel};

// The first flag is set for the two reports that use tagEvents, the second for the two that build
// splines. The adapters must match the field order, since the entries are filled by position.
const ReportEntry kReports[] = {
    {"header",
     "the header block, old-style events, reserved areas and calculated fields",
     {},
     false,
     false,
     NoRefusal,
     WholeTrial<WriteHeaderInfo>,
     NoRefusal},
    {"param-header",
     "the four bytes that start the parameter section",
     {},
     false,
     false,
     NoRefusal,
     ParamHeader,
     NoRefusal},
    {"groups", "the names of all parameter groups", {}, false, false, NoRefusal, WholeTrial<WriteAllGroups>, NoRefusal},
    {"all-params",
     "every group with all its parameters and values",
     {},
     false,
     false,
     NoRefusal,
     WholeTrial<WriteAllGroupsAndAllParams>,
     NoRefusal},
    {"group", "one group with all its parameters", kGroup, false, false, GroupRefusal, Group, NoRefusal},
    {"param", "one parameter of one group", kGroupAndParam, false, false, ParamRefusal, Param, ParamShortfall},
    {"labels", "the numbered point labels", {}, false, false, NoRefusal, WholeTrial<WritePointLabels>, NoRefusal},
    {"points", "X, Y, Z of one point label per frame", kPointLabel, true, false, LabelRefusal<PointDataRefusal>,
     LabelReport<WritePointData>, NoRefusal},
    {"analog", "every sample of one analog channel", kAnalogLabel, true, false, LabelRefusal<AnalogDataRefusal>,
     LabelReport<WriteAnalogData>, NoRefusal},
    {"events",
     "event counts, the three event lists and the valid strides",
     {},
     false,
     false,
     NoRefusal,
     WholeTrial<WriteStrikeOffEvents>,
     EventsShortfall},
    {"measures",
     "the single-value gait measures of every valid stride",
     {},
     false,
     true,
     NoRefusal,
     Measures,
     MeasuresShortfall},
    {"normalized", "the 51-point normalized curve of a label for every valid stride", kPointLabel, false, true,
     LabelRefusal<NormalizedCurvesRefusal>, Normalized, NoRefusal},
};

}  // namespace

// Adding or removing an entry without changing kReportCount stops the build here.
static_assert(std::size(kReports) == kReportCount);

// The span looks into the static table, so it stays valid for the whole run and nothing is copied.
std::span<const ReportEntry> ReportCatalogue() { return kReports; }

// The match is exact, upper and lower case included, and the reference points into the table. An
// unknown name ends the program, so a name typed by a user has to be looked for in
// ReportCatalogue() first.
const ReportEntry& CatalogueReport(std::string_view name) {
    for (const ReportEntry& report : kReports)
        if (report.name == name) return report;
    std::abort();  // a front end named a report the catalogue does not hold
}

}  // namespace app
