/*
 * Looks up a channel's scaling and unit among the ANALOG parameters on each call and keeps nothing
 * in between.
 */
#include "clinic/Analog.h"

#include "clinic/Parameters.h"

namespace clinic {

AnalogScaling AnalogScalingOf(const c3d::modKelvane& trial, int channel) {
    const std::optional<double> offset = NumberParameter(trial, "ANALOG", "OFFSET", channel);
    const std::optional<double> scale = NumberParameter(trial, "ANALOG", "SCALE", channel);
    // Read at index 1 for every channel, as one factor serves them all. SCALE 0.5 with GEN_SCALE 2
    // gives a Factor of 1.
    const std::optional<double> general = NumberParameter(trial, "ANALOG", "GEN_SCALE", 1);
    return {offset.value_or(0.0), scale.value_or(1.0) * general.value_or(1.0),
            offset.has_value() || scale.has_value() || general.has_value()};
}

std::string AnalogUnit(const c3d::modKelvane& trial, int channel) {
    return TextParameter(trial, "ANALOG", "UNITS", channel).value_or("");
}

}  // namespace clinic
