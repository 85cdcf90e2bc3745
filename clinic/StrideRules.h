#pragma once
// Which strides count for a label's curves in the pictures and tables.
//
// A stride counts for a label when the label's samples that its curve is
// made of are measured values. For angles, markers and other kinematics that
// is every sample from the stride's first to its last foot strike; a stride
// with a sample that is not valid there is left out for missing samples.
// Moments, powers and forces are computed only while the foot stands on a
// force plate, and the rest is stored as invalid or zero: for them a stride
// counts when its stance (foot strike to foot off of its side) holds valid
// samples that are not all zero, and is left out for no plate contact else.
//
// Each side's strides are judged by the label drawn over them (LabelForSide),
// so LKneeAngles' right strides are judged by RKneeAngles.
#include <string_view>

#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"

namespace clinic {

gait::StrideSet CountedStrides(const gait::clsGcdCalcs& calcs, std::string_view label);

}  // namespace clinic
