#pragma once
// The picture commands. On Linux they draw PNG through Qt, which costs every
// start of kelvane-cli about four times its own start-up: there they live in
// a module of their own that kelvane-cli loads only when one of them runs.
// On Windows GDI+ is part of the system, and kelvane-cli.exe holds them.
#include "cli/CliCommon.h"

namespace cli {

// The arguments are those after the command's name.
int PlotPicture(Args args, Io& io);
int ReportPicture(Args args, Io& io);

}  // namespace cli

// The module's two functions, found by these names.
extern "C" int KelvanePlot(cli::Args args, cli::Io& io);
extern "C" int KelvaneReport(cli::Args args, cli::Io& io);
