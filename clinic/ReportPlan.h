#pragma once
// What the gait report holds: its pages' rows (a label after the side letter
// and the row's name) and the stride measures' means per side in the units a
// clinician reads (metres, steps/min).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"

namespace clinic {

struct ReportRowSpec {
    std::string_view Label;  // after the side letter
    std::string_view Name;
};

struct ReportPageSpec {
    std::string_view Title;
    std::span<const ReportRowSpec> Rows;
};

// Kinematics first, then kinetics.
std::span<const ReportPageSpec> ReportPages();

// The heading's words: SUBJECTS:NAMES ("" without one) and TRIAL:DATE.
std::string SubjectName(const c3d::modKelvane& trial);
std::optional<std::string> TrialDate(const c3d::modKelvane& trial);

struct MeasureRow {
    std::string Name;
    std::string Unit;
    std::array<std::optional<double>, 2> Means;  // left, right
};

// The measures the report shows, in the measures table's order. Lengths in
// metres where the trial's unit is known, else in its own unit; none without
// toe markers. The means of the set's counted strides.
std::vector<MeasureRow> ReportMeasureMeans(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides);

}  // namespace clinic
