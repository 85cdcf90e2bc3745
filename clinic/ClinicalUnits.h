#pragma once
// The units a clinician reads moments and powers in.
//
// The common clinical models store moments and powers divided by the body
// mass while the unit parameters still say "Nmm" and "W". No parameter says
// so, but the values do: a walking person's ankle moment is well above
// 10 N·m and the power of any joint well above 20 W in absolute terms, while
// per kilogram they stay below 3 N·m/kg and 6 W/kg. So where the largest
// valid moment of the trial (over every moment label) is below 10,000 Nmm
// (10 Nm), the moments are read as per kg and shown in Nm/kg; where the
// largest power is below 20 W, the powers as W/kg. A trial whose kinetics
// hold no valid value, or whose unit is neither of these, keeps its own unit.
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"

namespace clinic {

struct ClinicalScale {
    std::string Unit;   // the unit shown
    double Factor = 1;  // shown value = stored value x Factor
    bool PerKg = false;
};

// For any label: angles, markers and forces keep the file's unit (factor 1).
ClinicalScale ClinicalScaleOf(const c3d::modKelvane& trial, std::string_view label);

}  // namespace clinic
