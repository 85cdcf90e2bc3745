#pragma once
// The picture commands need Qt, which costs every start of kelvane-cli about
// four times its own start-up: they live in a module of their own that
// kelvane-cli loads only when one of them runs.
#include <filesystem>
#include <optional>
#include <string>

#include "cli/CliCommon.h"

// The module's two functions, found by these names; the arguments are those
// after the command's name.
extern "C" int KelvanePlot(cli::Args args, cli::Io& io);
extern "C" int KelvaneReport(cli::Args args, cli::Io& io);

namespace cli {

// Where the module is: beside the program file, or else in the installed
// program's private folder; nothing when the program file's own path is not
// known as an absolute one (without /proc), since a path relative to the
// current folder could load anybody's module.
std::optional<std::filesystem::path> PlotModulePath(const std::string& programFile);

}  // namespace cli
