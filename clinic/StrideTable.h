#pragma once
// The report's stride table: per side, the mean ± SD over the counted
// strides of the measures a clinician reads, in clinical units. By default
// the lengths are the program's own (gait/clsGcdCalcs.h) in metres; the
// clinical table takes capture software's definitions (ClinicalMeasures.h)
// and shows the values the trial's ANALYSIS group stores beside them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"

namespace clinic {

struct SideSummary {
    int N = 0;
    std::optional<double> Mean, Sd;  // Sd with two strides or more
};

struct StrideTableRow {
    std::string Name;
    std::string Unit;
    std::array<SideSummary, 2> Sides;  // left, right
    bool Treadmill = false;            // a length or speed of a treadmill trial: no number
    // The ANALYSIS group's value per side, in the row's unit (clinical table only).
    std::array<std::optional<double>, 2> Stored;
};

std::vector<StrideTableRow> StrideTable(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, bool clinical);

// The value the trial's ANALYSIS group stores under the name (e.g. "Stride Length") and
// context ("Left", "Right"), with its unit; nothing where it stores none.
struct StoredValue {
    double Value = 0;
    std::string Unit;
};
std::optional<StoredValue> AnalysisValue(const c3d::modKelvane& trial, std::string_view name, std::string_view context);

}  // namespace clinic
