#include "app/reports/HeaderReports.h"
#include "cli/CliCommon.h"

namespace cli {

namespace {

int Header(Args args, Io& io) {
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

const Command kCommands[] = {
    {"header", "FILE", Header},
    {"param-header", "FILE", ParamHeader},
};

}  // namespace

std::span<const Command> HeaderCommands() { return kCommands; }

}  // namespace cli
