#pragma once
// The command line's CSV tables over many files, run by its batch engine in
// this process, and the list of files that a set of files and folders names.
#include <pybind11/pybind11.h>

namespace pybinding {

void BindTables(pybind11::module_& module);

}  // namespace pybinding
