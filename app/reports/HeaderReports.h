#pragma once
// The header block report and the parameter-section start report.
#include "c3d/modKelvane.h"
#include "text/ReportSink.h"

namespace app {

void WriteHeaderInfo(const c3d::modKelvane& trial, text::ReportSink& out);
// The section start is read by the caller before the report frame opens.
void WriteParameterHeader(const c3d::ParamSectionHeader& start, text::ReportSink& out);

}  // namespace app
