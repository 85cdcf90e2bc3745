#include "app/reports/CsvTables.h"

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "clinic/Units.h"
#include "gait/StrideMeasureTable.h"
#include "text/CsvText.h"
#include "text/RepeatedTexts.h"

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

void AppendNumbers(std::string& row, std::initializer_list<float> values) {
    for (float value : values) {
        row += ',';
        AppendCsvNumber(row, value);
    }
}

// The CSV table holds the lengths of every trial in millimetres, whatever
// unit a trial declares (one without a known unit is taken as millimetres).
constexpr std::string_view kCsvLengthUnit = "mm";
constexpr double kMillimetresPerMetre = 1000.0;

void AppendStride(std::string& row, c3d::SideCode side, int32_t number) {
    row += c3d::SideName(side);
    row += ',';
    AppendCsvWhole(row, number);
}

// The frame a valid stride's event is tagged on, or 0.
int32_t TaggedFrame(const c3d::TrialState& state, const c3d::GaitEvent& e) {
    const auto& listed = state.Events.StrideEvents;
    for (int k = 1; k <= listed.Count() && state.FrameEvents.Has(k); ++k) {
        const c3d::GaitEvent& s = listed(static_cast<std::size_t>(k));
        if (s.Side == e.Side && s.Type == e.Type && s.Time == e.Time)
            return state.FrameEvents(static_cast<std::size_t>(k)).Frame;
    }
    return 0;
}

}  // namespace

std::string_view CsvEventsHeader(const c3d::modKelvane& trial) {
    return trial.Trial().Origin.Given() ? kCsvEventsSourceHeader : kCsvEventsHeader;
}

std::string CsvMeasuresHeader() {
    std::string header = "file,side,stride";
    for (const gait::StrideMeasureRow& row : gait::StrideMeasureTable()) {
        header += ',';
        text::AppendCsvField(header,
                             std::string(row.Name) + " [" + clinic::MeasureUnit(row.Quantity, kCsvLengthUnit) + "]");
    }
    return header + text::kCsvLineEnd;
}

void WriteCsvPointRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                       text::ReportSink& out) {
    const c3d::PointSeries series = trial.GetPointSeriesByLabel(label);
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::PointSample& s = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        rows += first;
        AppendCsvWhole(rows, FrameNumber(trial, i));
        AppendNumbers(rows, {s.Time, s.X, s.Y, s.Z});
        rows += text::kCsvLineEnd;
        pieces.PassWhenFull();
    }
}

void WriteCsvAnalogRows(std::string_view file, const c3d::modKelvane& trial, std::string_view label,
                        text::ReportSink& out) {
    const c3d::AnalogSeries series = trial.GetAnalogSeriesByLabel(label);
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    text::CountingText sample(0, 1);
    text::ValueTexts values(AppendCsvNumber);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::AnalogSample& s = series(static_cast<std::size_t>(i));
        // The frame's fields are the same on each of its rows.
        std::string head = first;
        AppendCsvWhole(head, FrameNumber(trial, i));
        head += ',';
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

void WriteCsvMeasureRows(std::string_view file, gait::clsGcdCalcs& calcs, text::ReportSink& out) {
    const std::string first = FileField(file);
    const std::optional<double> metres = clinic::PointLengthUnit(calcs.Trial()).Metres;
    const double toMillimetres = metres ? *metres * kMillimetresPerMetre : 1.0;
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
        const gait::StrideMeasures m = calcs.GetStrideMeasures(i);
        std::string& rows = pieces.Lines();
        rows += first;
        AppendStride(rows, m.Side, m.Number);
        for (const gait::StrideMeasureRow& row : gait::StrideMeasureTable()) {
            const double factor = clinic::MeasureFactor(row.Quantity, toMillimetres);
            const float value = m.*row.Value;
            AppendNumbers(rows, {factor == 1.0 ? value : static_cast<float>(static_cast<double>(value) * factor)});
        }
        rows += text::kCsvLineEnd;
    }
}

void WriteCsvNormalizedRows(std::string_view file, gait::clsGcdCalcs& calcs, std::string_view label,
                            text::ReportSink& out) {
    const auto& strides = calcs.Trial().Trial().Events.ValidStrides;
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
        const c3d::ValidStride& stride = strides(static_cast<std::size_t>(i));
        const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(label, i);
        std::string& rows = pieces.Lines();
        for (int j = 1; j <= gait::kCurveSamples; ++j) {
            const gait::NormalizedSample& p = curve(static_cast<std::size_t>(j));
            rows += first;
            AppendStride(rows, stride.Side, stride.Number);
            rows += ',';
            AppendCsvWhole(rows, 2 * (j - 1));
            AppendNumbers(rows, {p.X, p.Y, p.Z});
            rows += text::kCsvLineEnd;
        }
        pieces.PassWhenFull();
    }
}

void WriteCsvEventRows(std::string_view file, const c3d::modKelvane& trial, text::ReportSink& out) {
    const c3d::TrialState& state = trial.Trial();
    const c3d::TrialEvents& e = state.Events;
    const std::string first = FileField(file);
    text::PieceBatcher pieces(out);
    for (const auto& [events, count] : {std::pair{&e.SidedStrikeOffEvents, e.SidedStrikeOffCount},
                                        {&e.SidedGeneralEvents, e.SidedGeneralCount},
                                        {&e.NonSidedEvents, e.NonSidedCount}}) {
        for (int i = 1; i <= count && events->Has(i); ++i) {
            const c3d::GaitEvent& event = (*events)(static_cast<std::size_t>(i));
            std::string& rows = pieces.Lines();
            rows += first;
            rows += c3d::SideName(event.Side);
            rows += ',';
            rows += c3d::EventTypeName(event.Type);
            AppendNumbers(rows, {event.Time});
            rows += ',';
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
