/*
 * Builds the table of stride measures with n, mean and SD per side, from either the program's own
 * measures or the clinical ones. One list of row plans drives both: each plan holds a function for
 * each source, StrideTable gathers the results by side, and Summary reduces them. For the clinical
 * table it also looks up the values stored in the trial with AnalysisValue and brings them to the
 * row's unit with InRowUnit.
 */
#include "clinic/StrideTable.h"

#include <cmath>
#include <functional>

#include "clinic/ClinicalMeasures.h"
#include "clinic/Curves.h"
#include "clinic/Parameters.h"
#include "clinic/Units.h"
#include "text/Strings.h"

namespace clinic {

namespace {

// One row: its name, unit, the name capture software stores it under, and its
// value for a stride from the program's measures and from the clinical ones.
struct RowPlan {
    std::string_view Name;
    std::string_view Unit;  // "m" stands for the trial's length unit where it is not known
    std::string_view Stored;
    // Only marks the row; on a treadmill its values are still computed, and PooledStrideTable
    // relies on the mark.
    bool Length = false;  // a length or speed: none on a treadmill
    // Such a row has no Program function, so it must be skipped when the table is not clinical:
    // calling an empty std::function throws.
    bool ClinicalOnly = false;
    // metres is the factor from the trial's length unit to metres, or 1 where that is unknown.
    std::function<std::optional<double>(const gait::StrideMeasures&, double metres)> Program;
    std::function<std::optional<double>(const ClinicalStride&)> Clinical;
};

// A stride without a progression axis gives no value, so length and speed rows can have a smaller
// n than the time rows of the same table.
std::optional<double> IfMeasured(const gait::StrideMeasures& m, double value) {
    return m.ProgressionAxis == 0 ? std::nullopt : std::optional(value);  // no toe markers: no lengths
}

const std::vector<RowPlan>& Plans() {
    using M = gait::StrideMeasures;
    using C = ClinicalStride;
    // Built once, on the first call. The order here is the order of the table, and pooling matches
    // rows by position. Stance takes its stored value from Foot Off, because foot off as a
    // percentage of the stride is the length of stance; Swing has no stored name, so none is
    // looked up.
    static const std::vector<RowPlan> plans = {
        {"Cadence", "steps/min", "Cadence", false, false,
         [](const M& m, double) { return m.Cadence * kStepsPerMinutePerStrideHz; },
         [](const C& c) { return c.CadenceStepsPerMin; }},
        {"Walking speed", "m/s", "Walking Speed", true, false,
         [](const M& m, double metres) { return IfMeasured(m, m.Speed * metres); }, [](const C& c) { return c.Speed; }},
        {"Stride length", "m", "Stride Length", true, false,
         [](const M& m, double metres) { return IfMeasured(m, m.StrideLength * metres); },
         [](const C& c) { return c.StrideLength; }},
        {"Step length", "m", "Step Length", true, false,
         [](const M& m, double metres) { return IfMeasured(m, m.StepLength * metres); },
         [](const C& c) { return c.StepLength; }},
        {"Step width", "m", "Step Width", true, true, nullptr, [](const C& c) { return c.StepWidth; }},
        {"Stride time", "s", "Stride Time", false, false, [](const M& m, double) { return m.Stridetime; },
         [](const C& c) { return c.StrideTime; }},
        {"Step time", "s", "Step Time", false, false,
         [](const M& m, double) { return m.StepTimePct / 100.0 * m.Stridetime; },
         [](const C& c) { return c.StepTime; }},
        {"Stance", "%", "Foot Off", false, false, [](const M& m, double) { return m.SameFootOffPct; },
         [](const C& c) { return c.FootOffPct; }},
        {"Swing", "%", "", false, false, [](const M& m, double) { return 100.0 - m.SameFootOffPct; },
         [](const C& c) { return c.SwingPct; }},
        {"Single support", "%", "Single Support", false, false, [](const M& m, double) { return m.SingleSupportPct; },
         [](const C& c) { return c.SingleSupportPct; }},
        {"Double support", "%", "Double Support", false, false, [](const M& m, double) { return m.DoubleSupportPct; },
         [](const C& c) { return c.DoubleSupportPct; }},
        {"Opp. foot off", "%", "Opposite Foot Off", false, false,
         [](const M& m, double) { return m.OppositeFootOffPct; }, [](const C& c) { return c.OppositeFootOffPct; }},
        {"Opp. foot contact", "%", "Opposite Foot Contact", false, false,
         [](const M& m, double) { return m.OppositeFootStrikePct; },
         [](const C& c) { return c.OppositeFootContactPct; }},
    };
    return plans;
}

SideSummary Summary(const std::vector<double>& values) {
    SideSummary s;
    s.N = static_cast<int>(values.size());
    s.Mean = MeanOf(values);
    // One value has no spread, and dividing by n - 1 would be a division by zero. For 0.5 and 0.7
    // the mean is 0.6, the squares sum to 0.02 and the SD is about 0.14.
    if (values.size() > 1) {
        double squares = 0;
        for (double v : values) squares += (v - *s.Mean) * (v - *s.Mean);
        s.Sd = std::sqrt(squares / static_cast<double>(values.size() - 1));
    }
    return s;
}

// Whatever is not Left lands on the right, so callers check Sided first.
std::size_t SideIndex(c3d::SideCode side) { return side == c3d::SideCode::Left ? 0 : 1; }
bool Sided(c3d::SideCode side) { return side == c3d::SideCode::Left || side == c3d::SideCode::Right; }

// The stored value in the row's unit: the same unit, mm for m, or seconds of a stride for %.
std::optional<double> InRowUnit(const StoredValue& stored, std::string_view unit, std::optional<double> strideTime) {
    const std::string from = text::NameKey(stored.Unit), to = text::NameKey(unit);
    if (from == to) return stored.Value;
    if (from == "MM" && to == "M") return stored.Value / 1000.0;
    // A foot off stored as 0.66 s in a stride of 1.1 s becomes 60 %. A stride time that is missing
    // or not positive gives nothing.
    if (from == "S" && to == "%" && strideTime && *strideTime > 0) return stored.Value / *strideTime * 100.0;
    // Other pairs of units give nothing, rather than a number shown under the wrong unit.
    return std::nullopt;
}

}  // namespace

// NAMES, CONTEXTS, VALUES and UNITS are read as parallel lists with one shared index, counted from
// 1. The same name can occur once per side, so an entry must match in both name and context.
std::optional<StoredValue> AnalysisValue(const c3d::modKelvane& trial, std::string_view name,
                                         std::string_view context) {
    const c3d::GroupAndParam names = trial.FindParameter("ANALYSIS", "NAMES");
    if (!names.Found()) return std::nullopt;
    for (int i = 1; i <= static_cast<int>(names.Param.CharValues.size()); ++i) {
        const auto entry = names.Param.CharAt(i);
        if (!entry || text::NameKey(*entry) != text::NameKey(name)) continue;
        const auto entryContext = TextParameter(trial, "ANALYSIS", "CONTEXTS", i);
        if (!entryContext || text::NameKey(*entryContext) != text::NameKey(context)) continue;
        const std::optional<double> value = NumberParameter(trial, "ANALYSIS", "VALUES", i);
        // The first entry that matches decides: if it has no number, the search does not go on to
        // a later one.
        if (!value) return std::nullopt;
        return StoredValue{*value, text::Trim(TextParameter(trial, "ANALYSIS", "UNITS", i).value_or(""))};
    }
    return std::nullopt;
}

std::vector<StrideTableRow> StrideTable(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, bool clinical) {
    const c3d::modKelvane& trial = calcs.Trial();
    const LengthUnit length = PointLengthUnit(trial);
    // Needed for the program's table too, because the treadmill test works on the clinical
    // strides.
    const std::vector<ClinicalStride> clinicalStrides = ClinicalStrides(calcs, strides);
    const bool treadmill = IsTreadmillTrial(clinicalStrides);
    std::vector<gait::StrideMeasures> program;
    if (!clinical)
        for (const gait::StrideChoice& s : strides.Counted()) program.push_back(calcs.GetStrideMeasures(s.Index));

    std::vector<StrideTableRow> rows;
    for (const RowPlan& plan : Plans()) {
        if (plan.ClinicalOnly && !clinical) continue;
        StrideTableRow row;
        row.Name = std::string(plan.Name);
        // The program's values keep the trial's own unit when its size in metres is unknown, so
        // the row must name that unit. With a known factor of 0.001, a stride of 1200 becomes 1.2
        // and the row stays in m; the clinical table keeps the plan's unit throughout.
        row.Unit = plan.Unit == "m" && !clinical && !length.Metres ? length.Name : std::string(plan.Unit);
        if (plan.Unit == "m/s" && !clinical && !length.Metres) row.Unit = length.Name + "/s";
        row.Treadmill = plan.Length && treadmill;
        std::array<std::vector<double>, 2> values;
        if (clinical) {
            for (const ClinicalStride& c : clinicalStrides)
                if (Sided(c.Stride.Side))
                    if (const auto v = plan.Clinical(c)) values[SideIndex(c.Stride.Side)].push_back(*v);
        } else {
            for (const gait::StrideMeasures& m : program)
                if (Sided(m.Side))
                    if (const auto v = plan.Program(m, length.Metres.value_or(1.0)))
                        values[SideIndex(m.Side)].push_back(*v);
        }
        // Both sides are summarised even when one has no strides, which leaves that side with n 0.
        for (std::size_t side = 0; side < 2; ++side) row.Sides[side] = Summary(values[side]);
        if (clinical && !plan.Stored.empty())
            for (const auto& [side, context] : {std::pair{0, "Left"}, std::pair{1, "Right"}}) {
                const auto stored = AnalysisValue(trial, plan.Stored, context);
                // Taken from the same side as the stored value, since it turns that side's seconds
                // into a percentage.
                const auto strideTime = AnalysisValue(trial, "Stride Time", context);
                if (stored)
                    row.Stored[static_cast<std::size_t>(side)] =
                        InRowUnit(*stored, row.Unit, strideTime ? std::optional(strideTime->Value) : std::nullopt);
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace clinic
