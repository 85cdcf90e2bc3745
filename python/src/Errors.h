#pragma once
// The exceptions the module raises for the core's refusals: kelvane.OpenError
// with the open code and its message, LookupError with the refusal's text.
#include <string>

#include "c3d/C3dRecords.h"

namespace pybinding {

// Raise the Python exception; never return.
// path: the file asked for, where the reason depends on it (a folder).
[[noreturn]] void RaiseOpenError(c3d::OpenResult code, const std::string& path = "");
[[noreturn]] void RaiseLookupError(const std::string& refusal);

}  // namespace pybinding
