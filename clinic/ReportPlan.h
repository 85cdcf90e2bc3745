#pragma once
// What the gait report holds: its pages' rows (a label after the side letter
// and the row's name) and the heading's words.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"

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

}  // namespace clinic
