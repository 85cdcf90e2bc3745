#pragma once
// The picture commands. On Linux they draw PNG through Qt, which costs every
// start of kelvane-cli about four times its own start-up: there they live in
// a module of their own that kelvane-cli loads only when one of them runs.
// On Windows GDI+ is part of the system, and kelvane-cli.exe holds them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "plot/PictureLayout.h"
#include "plot/PlotRequest.h"

namespace cli {

// The arguments are those after the command's name.
int PlotPicture(Args args, Io& io);
int ReportPicture(Args args, Io& io);

inline constexpr plot::PixelSize kDefaultPlotSize{1200, 800};

// A picture command's arguments, parsed.
struct PictureArgs {
    std::vector<std::string> Positional;
    std::string Output;
    plot::PixelSize Size = kDefaultPlotSize;
    bool SizeGiven = false;  // --size or --dpi: the report's pages are then drawn into Size
    bool Normalized = false;
    std::string Norms;  // --norms NORMS.csv: the band and, in the report, the profile page
    bool Clinical = false;
};

// The picture of a trial the command opened from file: refused before
// anything is drawn, else written whole under parsed.Output, or not at all
// when the trial's file changed while the picture was read from it
// (kExitFileChanged).
int WriteTrialPicture(const c3d::modKelvane& trial, const std::string& file, const plot::PlotRequest& request,
                      const PictureArgs& parsed, Io& io);

}  // namespace cli

// The module's two functions, found by these names.
extern "C" int KelvanePlot(cli::Args args, cli::Io& io);
extern "C" int KelvaneReport(cli::Args args, cli::Io& io);

namespace cli {

// On Linux, where the module is: beside the program file, or else in the installed
// program's private folder; nothing when the program file's own path is not
// known as an absolute one (without /proc), since a path relative to the
// current folder could load anybody's module.
std::optional<std::filesystem::path> PlotModulePath(const std::string& programFile);

}  // namespace cli
