/*
 * Finds a parameter by group and name and wraps its i-th entry in an optional, so callers treat an
 * absent parameter and a missing entry alike.
 */
#include "clinic/Parameters.h"

namespace clinic {

std::optional<std::string> TextParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                         int i) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return std::nullopt;
    const auto value = found.Param.CharAt(i);
    if (!value) return std::nullopt;
    return std::string(*value);
}

std::optional<double> NumberParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                      int i) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return std::nullopt;
    // Integer storage is tried before real; both widen to double without loss.
    if (const int16_t* value = found.Param.IntAt(i)) return *value;
    if (const float* value = found.Param.RealAt(i)) return *value;
    return std::nullopt;
}

}  // namespace clinic
