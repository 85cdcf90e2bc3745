#pragma once
// The stride curves held in a GCD file, the per-stride format Kelvane writes
// and other gait software reads: each section of 51 values under a curve key
// of the GCD table, turned back into the point label and component it came
// from. A row's first key holds the walking-direction component, taken here
// as X (a lab walking along X), the second Y, the third Z; values are
// divided by the row's factor, so moments read in the trial's own unit.
#include <string>
#include <string_view>
#include <vector>

#include "c3d/C3dRecords.h"
#include "clinic/Curves.h"

namespace clinic {

struct GcdStrideCurve {
    c3d::SideCode Side = c3d::SideCode::None;
    std::string Label;  // with the side letter: LKneeAngles
    int Component = 1;
    CycleCurve Curve{};
};

// Sections with fewer than 51 numbers, or under keys outside the table, are
// left out.
std::vector<GcdStrideCurve> GcdFileCurves(std::string_view gcdText);

}  // namespace clinic
