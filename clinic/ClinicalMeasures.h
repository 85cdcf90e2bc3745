#pragma once
// Stride measures as capture software computes them, beside the program's own
// (gait/clsGcdCalcs.h). The differences:
//
// | measure | the program's (measures report, GCD) | clinical |
// |---|---|---|
// | stride length | toe at the two strikes, splined at the event times, straight-line distance x 1.005 | toe at the
// frames of the two strikes, along the walking direction, no factor | | step length | own toe at the stride's first
// strike to the other toe at its strike, x 1.005 | along the walking direction from the other toe at its strike to this
// toe at the stride's last strike | | step width | none | across the walking direction, the same two positions | |
// cadence | strides per second | steps per minute (120 / stride time) | | speed | stride length / stride time | the
// same, with the clinical stride length | | single, double support | % of the stride | % of the stride (and seconds,
// where compared) |
//
// The walking direction is the horizontal axis (X or Y) the toe moves most
// along over the stride. A frame is the one nearest the event's time.
//
// Treadmill: where the body (the mean of the sacrum or pelvis markers, else
// the mean of the two toes) moves less over a stride than a tenth of the toe's
// excursion along the walking direction within it, the markers walk in place:
// lengths and speed mean nothing and are left empty.
#include <optional>
#include <string>
#include <vector>

#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"

namespace clinic {

struct ClinicalStride {
    gait::StrideChoice Stride;
    double StrideTime = 0, StepTime = 0;  // s
    double CadenceStepsPerMin = 0;
    double OppositeFootOffPct = 0, OppositeFootContactPct = 0, FootOffPct = 0;  // % of the stride
    double SwingPct = 0, SingleSupportPct = 0, DoubleSupportPct = 0;
    double SingleSupportTime = 0, DoubleSupportTime = 0;  // s
    // Metres; none without toe markers, with a length unit not known, or on a treadmill.
    std::optional<double> StrideLength, StepLength, StepWidth, Speed;
    bool Treadmill = false;
};

// The counted strides of the set, in order.
std::vector<ClinicalStride> ClinicalStrides(const gait::clsGcdCalcs& calcs, const gait::StrideSet& strides);

// A trial whose every measured stride walks in place.
bool IsTreadmillTrial(const std::vector<ClinicalStride>& strides);

}  // namespace clinic
