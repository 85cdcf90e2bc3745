#pragma once
// Units of the stride measures. The trial's lengths are in its declared
// point unit (POINT:UNITS); the CSV table writes them in millimetres, the
// pictures in metres, each converted by the same rule.
#include <optional>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "gait/StrideMeasureTable.h"

namespace clinic {

struct LengthUnit {
    std::string Name;              // as the trial declares it; "" when it declares none
    std::optional<double> Metres;  // metres in one unit: mm, cm and m are known
};
LengthUnit PointLengthUnit(const c3d::modKelvane& trial);

// What a measure's value is multiplied by when its lengths go from a unit to
// another unit `lengthFactor` times smaller: only lengths and speeds change.
double MeasureFactor(gait::MeasureQuantity quantity, double lengthFactor);
// The unit of a measure's values with lengths in lengthUnit; cadence in strides/s.
std::string MeasureUnit(gait::MeasureQuantity quantity, std::string_view lengthUnit);

// Two steps a stride, 60 s a minute.
inline constexpr double kStepsPerMinutePerStrideHz = 120.0;

}  // namespace clinic
