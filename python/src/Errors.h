#pragma once
// The exceptions the module raises for the core's refusals: kelvane.OpenError
// with the open code and its message, LookupError with the refusal's text.
#include <string>

#include "c3d/C3dRecords.h"

namespace pybinding {

// Raise the Python exception; never return.
[[noreturn]] void RaiseOpenError(c3d::OpenResult code);
[[noreturn]] void RaiseLookupError(const std::string& refusal);

}  // namespace pybinding
