#include "app/reports/CsvTables.h"

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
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

struct MeasureColumn {
    std::string_view name;
    float gait::StrideMeasures::*value;
};

// The measures in the order of the measures report, their units in the names.
constexpr MeasureColumn kMeasureColumns[] = {
    {"Stridetime [s]", &gait::StrideMeasures::Stridetime},
    {"Cadence [strides/s]", &gait::StrideMeasures::Cadence},
    {"StepTimePct [%]", &gait::StrideMeasures::StepTimePct},
    {"OppositeFootOffPct [%]", &gait::StrideMeasures::OppositeFootOffPct},
    {"OppositeFootStrikePct [%]", &gait::StrideMeasures::OppositeFootStrikePct},
    {"SameFootOffPct [%]", &gait::StrideMeasures::SameFootOffPct},
    {"SingleSupportPct [%]", &gait::StrideMeasures::SingleSupportPct},
    {"DoubleSupportPct [%]", &gait::StrideMeasures::DoubleSupportPct},
    {"StrideLength [mm]", &gait::StrideMeasures::StrideLength},
    {"StepLength [mm]", &gait::StrideMeasures::StepLength},
    {"Speed [mm/s]", &gait::StrideMeasures::Speed},
    {"VideoRate [frames/s]", &gait::StrideMeasures::VideoRate},
};

void AppendStride(std::string& row, c3d::SideCode side, int32_t number) {
    row += gait::clsGcdCalcs::SideName(side);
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

std::string CsvMeasuresHeader() {
    std::string header = "file,side,stride";
    for (const MeasureColumn& column : kMeasureColumns) {
        header += ',';
        text::AppendCsvField(header, column.name);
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
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
        const gait::StrideMeasures m = calcs.GetStrideMeasures(i);
        std::string& rows = pieces.Lines();
        rows += first;
        AppendStride(rows, m.Side, m.Number);
        for (const MeasureColumn& column : kMeasureColumns) AppendNumbers(rows, {m.*column.value});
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
            rows += gait::clsGcdCalcs::SideName(event.Side);
            rows += ',';
            rows += EventTypeName(event.Type);
            AppendNumbers(rows, {event.Time});
            rows += ',';
            if (const int32_t frame = TaggedFrame(state, event); frame > 0)
                AppendCsvWhole(rows, FrameNumber(trial, frame));
            rows += text::kCsvLineEnd;
        }
    }
}

}  // namespace app
