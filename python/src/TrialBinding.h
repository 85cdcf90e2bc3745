#pragma once
// The open trial as Python sees it: its file, header, parameters and labels,
// and its point, analog and per-stride arrays, each read by the core with the
// interpreter free for other threads.
#include <pybind11/pybind11.h>

namespace pybinding {

void BindTrial(pybind11::module_& module);

}  // namespace pybinding
