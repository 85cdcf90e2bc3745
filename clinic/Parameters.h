#pragma once
// The trial's parameters read as a text or a number; a parameter the file
// does not hold, or an entry past its values, gives nothing.
#include <optional>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"

namespace clinic {

// The i-th text of a character parameter (1-based), as the record holds it.
std::optional<std::string> TextParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                         int i = 1);
// A numeric parameter's i-th value, stored as an integer or as a real.
std::optional<double> NumberParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                      int i);

}  // namespace clinic
