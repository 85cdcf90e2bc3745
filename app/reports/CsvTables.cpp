/*
 * Builds the CSV rows for points, analog channels, stride measures, normalized curves and events,
 * in a plain and a clinical form. Each writer fetches its results from the trial or from the gait
 * calculations, appends whole rows to a PieceBatcher over the sink, and never writes the header
 * line itself. The header builders and row writers must therefore agree on columns: the measure
 * tables walk the same column table for both, and the events table tests the same origin flag.
 * Labels are not checked here, so the caller has to refuse an unknown one before calling. The
 * plain tables write numbers as computed, while the clinical ones leave a field empty where there
 * is no usable value.
 */
#include "app/reports/CsvTables.h"

#include <cmath>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "clinic/ClinicalMeasures.h"
#include "clinic/Labels.h"
#include "clinic/StrideRules.h"
#include "clinic/Units.h"
#include "gait/StrideMeasureTable.h"
#include "text/CsvText.h"
#include "text/RepeatedTexts.h"
#include "text/Strings.h"

namespace app {

namespace {

using text::AppendCsvNumber;
using text::AppendCsvWhole;

// The first field of every row of a file, with its comma.
std::string FileField(std::string_view file) {
    std::string field;
    text::AppendCsvField(field, text::Utf8Text(file));
    field += ',';
    return field;
}

// Each value brings its own leading comma, so the row must already hold a field, and no comma is
// left over at the end.
void AppendNumbers(std::string& row, std::initializer_list<float> values) {
    for (float value : values) {
        row += ',';
        AppendCsvNumber(row, value);
    }
}

// The CSV table holds the lengths of every trial in millimetres, whatever
// unit a trial declares (one without a known unit is taken as millimetres).
constexpr std::string_view kCsvLengthUnit = "mm";
// Turns the trial's metres per unit into millimetres per unit: a trial in metres gives 1 * 1000 =
// 1000, one in centimetres 0.01 * 1000 = 10.
constexpr double kMillimetresPerMetre = 1000.0;

// The clinical tables' numbers: nothing between the commas where there is no
// number or it is not a finite one (no measurement gives one). The plain
// tables write every value as computed: nan, inf, -inf.
void AppendOptional(std::string& row, std::optional<double> value) {
    // The comma comes before the test, so a missing value still takes up its column and the later
    // fields stay under their headings.
    row += ',';
    // The test looks at the value after narrowing to float, the form that is written: a double of
    // 1e39 is finite but becomes infinity as a float, and so leaves the field empty.
    if (value && std::isfinite(static_cast<float>(*value))) AppendCsvNumber(row, static_cast<float>(*value));
}

// One column of the clinical measures: its heading, and how its value is read from a stride. The
// reader is a plain function pointer, so a lambda given here can't capture anything.
struct ClinicalColumn {
    std::string_view name;
    std::optional<double> (*value)(const clinic::ClinicalStride&);
};

// The order here is the column order of both the heading and the rows, so a column is added, moved
// or removed in this one place. Values that every stride has are wrapped in an optional to fit the
// common signature. Stance shows FootOffPct directly, because stance runs from the foot strike at
// 0 % to foot off: a foot off at 60 % is a stance of 60 %.
constexpr ClinicalColumn kClinicalColumns[] = {
    {"Cadence [steps/min]", [](const clinic::ClinicalStride& c) { return std::optional(c.CadenceStepsPerMin); }},
    {"Speed [m/s]", [](const clinic::ClinicalStride& c) { return c.Speed; }},
    {"StrideLength [m]", [](const clinic::ClinicalStride& c) { return c.StrideLength; }},
    {"StepLength [m]", [](const clinic::ClinicalStride& c) { return c.StepLength; }},
    {"StepWidth [m]", [](const clinic::ClinicalStride& c) { return c.StepWidth; }},
    {"StrideTime [s]", [](const clinic::ClinicalStride& c) { return std::optional(c.StrideTime); }},
    {"StepTime [s]", [](const clinic::ClinicalStride& c) { return std::optional(c.StepTime); }},
    {"Stance [%]", [](const clinic::ClinicalStride& c) { return std::optional(c.FootOffPct); }},
    {"Swing [%]", [](const clinic::ClinicalStride& c) { return std::optional(c.SwingPct); }},
    {"SingleSupport [%]", [](const clinic::ClinicalStride& c) { return std::optional(c.SingleSupportPct); }},
    {"DoubleSupport [%]", [](const clinic::ClinicalStride& c) { return std::optional(c.DoubleSupportPct); }},
    {"OppositeFootOff [%]", [](const clinic::ClinicalStride& c) { return std::optional(c.OppositeFootOffPct); }},
    {"OppositeFootContact [%]",
     [](const clinic::ClinicalStride& c) { return std::optional(c.OppositeFootContactPct); }},
};

// Each frame's row after the first fields; with leaveInvalidOut, x, y, z are
// empty where the sample is not valid.
void WritePointRows(const std::string& first, const c3d::modKelvane& trial, std::string_view label,
                    bool leaveInvalidOut, text::ReportSink& out) {
    const c3d::PointSeries series = trial.GetPointSeriesByLabel(label);
    text::PieceBatcher pieces(out);
    // Series count from 1, and the same i gives the file's frame number through FrameNumber.
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::PointSample& s = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        rows += first;
        AppendCsvWhole(rows, FrameNumber(trial, i));
        AppendNumbers(rows, {s.Time});
        // Three commas make three empty fields, so the row keeps its column count; frame and time
        // are still written for a sample that is not valid.
        if (leaveInvalidOut && !s.Valid())
            rows += ",,,";
        else
            AppendNumbers(rows, {s.X, s.Y, s.Z});
        rows += text::kCsvLineEnd;
        // Called only between whole rows, so a piece handed to the sink never ends in the middle
        // of one.
        pieces.PassWhenFull();
    }
}

// Writes no comma before the side or after the number; the callers supply both, since what
// surrounds these two fields differs between tables.
void AppendStride(std::string& row, c3d::SideCode side, int32_t number) {
    row += c3d::SideName(side);
    row += ',';
    AppendCsvWhole(row, number);
}

// The frame a valid stride's event is tagged on, or 0.
int32_t TaggedFrame(const c3d::TrialState& state, const c3d::GaitEvent& e) {
    const auto& listed = state.Events.StrideEvents;
    // StrideEvents and FrameEvents run in parallel: entry k of one belongs to entry k of the
    // other. The search ends as soon as either list has no entry k.
    for (int k = 1; k <= listed.Count() && state.FrameEvents.Has(k); ++k) {
        const c3d::GaitEvent& s = listed(static_cast<std::size_t>(k));
        // Times are compared exactly, so an event matches only if it carries the very same float
        // as the stride's event. The first match wins.
        if (s.Side == e.Side && s.Type == e.Type && s.Time == e.Time)
            return state.FrameEvents(static_cast<std::size_t>(k)).Frame;
    }
    return 0;
}

}  // namespace

// Must choose by the same test as WriteCsvEventRows, which adds the source field only when
// Origin.Given() holds; otherwise the rows would have one field more or less than the header.
std::string_view CsvEventsHeader(const c3d::modKelvane& trial) {
    return trial.Trial().Origin.Given() ? kCsvEventsSourceHeader : kCsvEventsHeader;
}

std::string CsvMeasuresHeader() {
    std::string header = "file,side,stride";
    for (const gait::StrideMeasureRow& row : gait::StrideMeasureTable()) {
        header += ',';
        // The unit is always based on millimetres, not on the trial's own unit, because
        // WriteCsvMeasureRows scales the values to match. One header can thus serve files with
        // different units.
        text::AppendCsvField(header,
                             std::string(row.Name) + " [" + clinic::MeasureUnit(row.Quantity, kCsvLengthUnit) + "]");
    }
    return header + text::kCsvLineEnd;
}

void WriteCsvPointRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                       text::ReportSink& out) {
    // Passing false keeps the coordinates of samples that are not valid; the clinical table passes
    // true to blank them.
    WritePointRows(FileField(file), trial, label, false, out);
}

void WriteCsvAnalogRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                        text::ReportSink& out) {
    const c3d::AnalogSeries series = trial.GetAnalogSeriesByLabel(label);
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    // Declared outside the frame loop so that the numbering runs through the whole channel: with
    // 10 values per frame, the second frame starts at sample 11.
    text::CountingText sample(0, 1);
    text::ValueTexts values(AppendCsvNumber);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::AnalogSample& s = series(static_cast<std::size_t>(i));
        // The frame's fields are the same on each of its rows.
        std::string head = first;
        AppendCsvWhole(head, FrameNumber(trial, i));
        head += ',';
        // The time carries a comma on both sides and head ends with one, so the sample number and
        // the value fit straight in: "trial.c3d,12," then "11", then ",0.11,", then the value.
        std::string time = ",";
        AppendCsvNumber(time, s.Time);
        time += ',';
        std::string& rows = pieces.Lines();
        for (float value : s.Values) {
            rows += head;
            rows += sample.Next();
            rows += time;
            rows += values.Text(value);
            rows += text::kCsvLineEnd;
        }
        pieces.PassWhenFull();
    }
}

void WriteCsvMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, const gait::StrideSet& strides,
                         text::ReportSink& out) {
    const std::string first = FileField(file);
    const std::optional<double> metres = clinic::PointLengthUnit(calcs.Trial()).Metres;
    // Without a known unit the factor is 1, which treats the lengths as millimetres already.
    const double toMillimetres = metres ? *metres * kMillimetresPerMetre : 1.0;
    // With only one row per stride, nothing is passed on inside the loop; the collected rows go
    // out when pieces ends its life at the end of the function.
    text::PieceBatcher pieces(out);
    for (const gait::StrideChoice& stride : strides.Counted()) {
        const gait::StrideMeasures m = calcs.GetStrideMeasures(stride.Index);
        std::string& rows = pieces.Lines();
        rows += first;
        AppendStride(rows, m.Side, m.Number);
        for (const gait::StrideMeasureRow& row : gait::StrideMeasureTable()) {
            // The factor depends on the kind of quantity, so that measures which are not lengths
            // are not scaled like lengths.
            const double factor = clinic::MeasureFactor(row.Quantity, toMillimetres);
            const float value = m.*row.Value;
            // A factor of 1 leaves the float as it is. Otherwise the product is formed in double
            // and rounded to float once: a length of 1.25 in a trial in metres becomes 1.25 * 1000
            // = 1250.
            AppendNumbers(rows, {factor == 1.0 ? value : static_cast<float>(static_cast<double>(value) * factor)});
        }
        rows += text::kCsvLineEnd;
    }
}

void WriteCsvNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, const gait::StrideSet& strides,
                            std::string_view label, text::ReportSink& out) {
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    // Only counted strides get rows here, and nothing in the row tells that others were left out;
    // the clinical table lists all of them with a flag instead.
    for (const gait::StrideChoice& stride : strides.Counted()) {
        const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(label, stride.Index);
        std::string& rows = pieces.Lines();
        for (int j = 1; j <= gait::kCurveSamples; ++j) {
            const gait::NormalizedSample& p = curve(static_cast<std::size_t>(j));
            rows += first;
            AppendStride(rows, stride.Side, stride.Number);
            rows += ',';
            // The samples lie 2 % apart and j starts at 1: j = 1 gives 0, j = 26 gives 50 and j =
            // 51 gives 100.
            AppendCsvWhole(rows, 2 * (j - 1));
            AppendNumbers(rows, {p.X, p.Y, p.Z});
            rows += text::kCsvLineEnd;
        }
        pieces.PassWhenFull();
    }
}

std::string CsvClinicalMeasuresHeader() {
    std::string header = "file,side,stride";
    for (const ClinicalColumn& column : kClinicalColumns) {
        header += ',';
        text::AppendCsvField(header, column.name);
    }
    // The treadmill column is not in kClinicalColumns because it is a flag and not a measure; the
    // row writer adds it last in the same way.
    return header + ",treadmill" + text::kCsvLineEnd;
}

void WriteCsvClinicalPointRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                               text::ReportSink& out) {
    std::string first = FileField(file);
    // The label becomes part of the fixed start of every row, trimmed so that padding blanks don't
    // make one label look like two.
    text::AppendCsvField(first, text::Utf8Text(text::Trim(label)));
    first += ',';
    WritePointRows(first, trial, label, true, out);
}

void WriteCsvClinicalNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, std::string_view label,
                                    text::ReportSink& out) {
    const gait::StrideSet strides = clinic::CountedStrides(calcs, label);
    const std::string trimmed = text::Trim(label);
    text::PieceBatcher pieces(out);
    // All() also returns the strides that don't count; they are kept and marked 0 in the valid
    // column, so a reader can filter them.
    for (const gait::StrideChoice& stride : strides.All()) {
        const std::string sideLabel = clinic::LabelForSide(trimmed, stride.Side);
        // The side's own label is used only if the trial has it; otherwise the curve comes from
        // the label asked for. For LKneeAngles, a right stride reads RKneeAngles, or LKneeAngles
        // if that is missing. The label field below repeats the same choice, so it names the curve
        // the row really holds.
        const bool own = calcs.Trial().PointLabelExists(sideLabel);
        const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(own ? sideLabel : trimmed, stride.Index);
        std::string head = FileField(file);
        text::AppendCsvField(head, text::Utf8Text(own ? sideLabel : trimmed));
        head += ',';
        AppendStride(head, stride.Side, stride.Number);
        head += stride.Counts() ? ",1," : ",0,";
        std::string& rows = pieces.Lines();
        for (int j = 1; j <= gait::kCurveSamples; ++j) {
            const gait::NormalizedSample& p = curve(static_cast<std::size_t>(j));
            rows += head;
            AppendCsvWhole(rows, 2 * (j - 1));
            // Widening a float to double and narrowing it again changes nothing, so finite values
            // read the same as in the plain table; a value that is not finite leaves its field
            // empty.
            for (const float value : {p.X, p.Y, p.Z}) AppendOptional(rows, value);
            rows += text::kCsvLineEnd;
        }
        pieces.PassWhenFull();
    }
}

void WriteCsvClinicalMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, text::ReportSink& out) {
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    // Takes every valid stride, without the counted-stride selection that the normalized clinical
    // table makes by label.
    for (const clinic::ClinicalStride& c : clinic::ClinicalStrides(calcs, gait::StrideSet::AllValid(calcs.Trial()))) {
        std::string& rows = pieces.Lines();
        rows += first;
        AppendStride(rows, c.Stride.Side, c.Stride.Number);
        for (const ClinicalColumn& column : kClinicalColumns) AppendOptional(rows, column.value(c));
        rows += c.Treadmill ? ",1" : ",0";
        rows += text::kCsvLineEnd;
    }
}

void WriteCsvEventRows(std::string_view file, const c3d::modKelvane& trial, text::ReportSink& out) {
    const c3d::TrialState& state = trial.Trial();
    const c3d::TrialEvents& e = state.Events;
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    // Only the first entry names std::pair and the other two take on its type, so the three lists
    // and their counts must have the same types.
    for (const auto& [events, count] : {std::pair{&e.SidedStrikeOffEvents, e.SidedStrikeOffCount},
                                        {&e.SidedGeneralEvents, e.SidedGeneralCount},
                                        {&e.NonSidedEvents, e.NonSidedCount}}) {
        // Stops at the count or at the end of the stored entries, whichever comes first, so a
        // count larger than its list reads nothing past the end.
        for (int i = 1; i <= count && events->Has(i); ++i) {
            const c3d::GaitEvent& event = (*events)(static_cast<std::size_t>(i));
            std::string& rows = pieces.Lines();
            rows += first;
            rows += c3d::SideName(event.Side);
            rows += ',';
            rows += c3d::EventTypeName(event.Type);
            AppendNumbers(rows, {event.Time});
            rows += ',';
            // TaggedFrame gives a position in the series, which FrameNumber turns into the file's
            // number: position 5 in a file starting at frame 101 is written as 105. With 0 the
            // field stays empty, but its comma is already there.
            if (const int32_t frame = TaggedFrame(state, event); frame > 0)
                AppendCsvWhole(rows, FrameNumber(trial, frame));
            if (state.Origin.Given()) {
                rows += ',';
                text::AppendCsvField(rows, state.Origin.SourceOf(event));
            }
            rows += text::kCsvLineEnd;
        }
    }
}

}  // namespace app
