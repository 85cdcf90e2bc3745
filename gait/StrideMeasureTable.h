#pragma once
// The stride measures in the measures report's order, once: the measures
// report, the GCD files and the CSV table all walk this table,
// so a measure is named, keyed and given its unit in one place.
#include <span>
#include <string_view>

#include "gait/clsGcdCalcs.h"

namespace gait {

// What a measure's number is, which gives its unit.
enum class MeasureQuantity { Time, Cadence, Percent, Length, Speed, FrameRate };

struct StrideMeasureRow {
    std::string_view Name;    // the measures report's and the CSV table's name
    std::string_view GcdKey;  // after "!" and the side in a GCD file
    // The trial's frame rate is the same for both sides: its GCD key carries no side.
    bool SidedGcdKey = true;
    MeasureQuantity Quantity = MeasureQuantity::Time;
    float StrideMeasures::*Value = nullptr;
};

std::span<const StrideMeasureRow> StrideMeasureTable();

}  // namespace gait
