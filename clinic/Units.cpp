/*
 * Reads the length unit a trial declares and gives, for a measure's quantity, the factor and the
 * unit text that go with a change of length unit.
 */
#include "clinic/Units.h"

#include "clinic/Parameters.h"
#include "text/Strings.h"

namespace clinic {

LengthUnit PointLengthUnit(const c3d::modKelvane& trial) {
    LengthUnit unit{TextParameter(trial, "POINT", "UNITS").value_or(""), std::nullopt};
    // Another unit, or none, leaves Metres empty, so a caller must test it before scaling.
    const std::string key = text::NameKey(unit.Name);
    if (key == "MM") unit.Metres = 0.001;
    if (key == "CM") unit.Metres = 0.01;
    if (key == "M") unit.Metres = 1.0;
    return unit;
}

double MeasureFactor(gait::MeasureQuantity quantity, double lengthFactor) {
    using Q = gait::MeasureQuantity;
    // With lengthFactor 0.001 a length of 1200 mm becomes 1.2 m, while a time or percentage keeps
    // its value.
    return quantity == Q::Length || quantity == Q::Speed ? lengthFactor : 1.0;
}

std::string MeasureUnit(gait::MeasureQuantity quantity, std::string_view lengthUnit) {
    switch (quantity) {
        case gait::MeasureQuantity::Time: return "s";
        case gait::MeasureQuantity::Cadence: return "strides/s";
        case gait::MeasureQuantity::Percent: return "%";
        case gait::MeasureQuantity::Length: return std::string(lengthUnit);
        case gait::MeasureQuantity::Speed: return std::string(lengthUnit) + "/s";
        case gait::MeasureQuantity::FrameRate: return "frames/s";
    }
    return "";
}

}  // namespace clinic
