#pragma once
// The picture commands need Qt, which costs every start of kelvane-cli about
// four times its own start-up: they live in a module of their own that
// kelvane-cli loads only when one of them runs.
#include "cli/CliCommon.h"

// The module's two functions, found by these names; the arguments are those
// after the command's name.
extern "C" int KelvanePlot(cli::Args args, cli::Io& io);
extern "C" int KelvaneReport(cli::Args args, cli::Io& io);
