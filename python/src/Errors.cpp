/*
 * Turns a refused open or lookup into a Python exception and throws error_already_set, which
 * pybind11 passes to the interpreter; both functions need the interpreter's lock held.
 */
#include "python/src/Errors.h"

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace pybinding {

void RaiseOpenError(c3d::OpenResult code) {
    const py::object openError = py::module_::import("kelvane._errors").attr("OpenError");
    PyErr_SetObject(openError.ptr(), py::make_tuple(static_cast<int>(code), c3d::OpenResultMessage(code)).ptr());
    throw py::error_already_set();
}

void RaiseLookupError(const std::string& refusal) {
    PyErr_SetString(PyExc_LookupError, refusal.c_str());
    throw py::error_already_set();
}

}  // namespace pybinding
