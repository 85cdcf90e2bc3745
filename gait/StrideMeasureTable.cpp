/*
 * Holds the constant table that ties each stride measure's report name and GCD key to its unit
 * kind and its StrideMeasures field. Callers walk the span and read a value through the row's
 * member pointer, so they need no code per measure.
 */
#include "gait/StrideMeasureTable.h"

namespace gait {

namespace {

using Q = MeasureQuantity;
using M = StrideMeasures;

// Row order is output order. The third column is false for the frame rate alone, whose key then
// takes "!" without a side.
constexpr StrideMeasureRow kRows[] = {
    {"Stridetime", "StrideTime", true, Q::Time, &M::Stridetime},
    {"Cadence", "Cadence", true, Q::Cadence, &M::Cadence},
    {"StepTimePct", "StePTime", true, Q::Percent, &M::StepTimePct},
    {"OppositeFootOffPct", "OppositeFootOff", true, Q::Percent, &M::OppositeFootOffPct},
    {"OppositeFootStrikePct", "OppositeFootContact", true, Q::Percent, &M::OppositeFootStrikePct},
    {"SameFootOffPct", "FootOff", true, Q::Percent, &M::SameFootOffPct},
    {"SingleSupportPct", "SingleSupport", true, Q::Percent, &M::SingleSupportPct},
    {"DoubleSupportPct", "DoubleSupport", true, Q::Percent, &M::DoubleSupportPct},
    {"StrideLength", "StrideLength", true, Q::Length, &M::StrideLength},
    {"StepLength", "StePLength", true, Q::Length, &M::StepLength},
    {"Speed", "Speed", true, Q::Speed, &M::Speed},
    {"VideoRate", "VideoRate", false, Q::FrameRate, &M::VideoRate},
};

}  // namespace

std::span<const StrideMeasureRow> StrideMeasureTable() { return kRows; }

}  // namespace gait
