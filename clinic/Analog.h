#pragma once
// An analog channel in its units rather than as stored.
#include <string>

#include "c3d/modKelvane.h"

namespace clinic {

// What turns a channel's stored values into its units: (stored - OFFSET) x
// SCALE x GEN_SCALE, with 0, 1 and 1 where the file gives none. Files of reals
// store the converter's values too, so the rule is the same for both.
struct AnalogScaling {
    double Offset = 0;
    double Factor = 1;
    bool Given = false;  // the file gives at least one of the three
    float InUnits(float stored) const { return static_cast<float>((stored - Offset) * Factor); }
};
AnalogScaling AnalogScalingOf(const c3d::modKelvane& trial, int channel);
// ANALOG:UNITS of channel 1..n; "" when the file names none.
std::string AnalogUnit(const c3d::modKelvane& trial, int channel);

}  // namespace clinic
