// kelvane._kelvane: the compiled part of the kelvane package.
#include <pybind11/pybind11.h>

#include "platform/FileView.h"
#include "python/src/TableBinding.h"
#include "python/src/TrialBinding.h"
#include "text/Version.h"

PYBIND11_MODULE(_kelvane, module) {
    module.doc() = "The compiled part of the kelvane package; use the package itself.";
    module.attr("__version__") = text::kProgramVersion;
    // Before any file is opened: a file shortened under its mapping then reads as zeros.
    platform::InstallMappingGuard();
    pybinding::BindTrial(module);
    pybinding::BindTables(module);
}
