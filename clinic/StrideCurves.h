#pragma once
// The curves a trial's strides give to normal data and to the Gait Profile
// Score: the curves a GCD file of a stride holds (the rows of the GCD table,
// each component that has a key there), named by the side's label and the
// point's own component, of each stride that counts for the row's point as
// the pictures count it (clinic/StrideRules.h: no missing samples, kinetics
// only with plate contact). A GCD file read back gives the same records for
// its one stride; it cannot tell which samples were missing.
#include <string>
#include <vector>

#include "clinic/GaitProfileScore.h"
#include "clinic/GcdCurves.h"
#include "gait/clsGcdCalcs.h"

namespace clinic {

struct TrialCurves {
    std::vector<GcdStrideCurve> Curves;
    int Left = 0;  // per side, the strides that give at least one curve
    int Right = 0;
    int Strides() const { return Left + Right; }
};

TrialCurves CountedStrideCurves(gait::clsGcdCalcs& calcs);
// A GCD file holds one stride.
TrialCurves GcdStrideCurves(std::string_view gcdText);

// The mean of the side's curves of each Gait Profile Score variable.
SideCurves SideMeanCurves(const std::vector<GcdStrideCurve>& curves, c3d::SideCode side);

// The trial a stride's file belongs to: a C3D path without its ending, a GCD
// file's name without its "-L1.gcd" stride part (any path else as it stands),
// so that a trial and the GCD files written from it name the same trial.
std::string TrialOfFile(const std::string& path);

}  // namespace clinic
