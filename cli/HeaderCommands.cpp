/*
 * Prints a C3D file's header block and the start of its parameter section; each command passes its
 * writer to RunFileReport, which opens the trial and calls it.
 */
#include "app/reports/HeaderReports.h"
#include "cli/CliCommon.h"

namespace cli {

namespace {

int Header(Args args, Io& io) {
    // The 0 says that no argument follows FILE.
    return RunFileReport(args, 0, io, [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io&) {
        app::WriteHeaderInfo(trial, out);
        return kExitOk;
    });
}

int ParamHeader(Args args, Io& io) {
    return RunFileReport(args, 0, io, [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io&) {
        app::WriteParameterHeader(trial.ReadParamSectionHeader(), out);
        return kExitOk;
    });
}

constexpr std::string_view kFileArg = "  FILE      a C3D file\n";

const Command kCommands[] = {
    {"header", "FILE", "the header block, old-style events, reserved areas and calculated fields", kFileArg, Header},
    {"param-header", "FILE", "the four bytes that start the parameter section", kFileArg, ParamHeader},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const Command> HeaderCommands() { return kCommands; }

}  // namespace cli
