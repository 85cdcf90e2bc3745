#include <cstdio>
#include <string>

#include "app/reports/GaitReports.h"
#include "cli/CliCommon.h"
#include "cli/TerminalMessageBox.h"
#include "gait/TrialSplines.h"

namespace cli {

namespace {

constexpr std::string_view kYesToAll = "--yes-to-all";

int Measures(Args args, Io& io) {
    return RunFileReport(args, 0, io, [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io&) {
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        app::WriteStrideMeasures(calcs, out);
        return kExitOk;
    });
}

int Normalized(Args args, Io& io) {
    return RunFileReport(args, 1, io, [](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
        const std::string& label = rest[0];
        if (const std::string refusal = app::NormalizedCurvesRefusal(trial, label); !refusal.empty()) {
            std::fprintf(streams.err, "%s\n", refusal.c_str());
            return kExitLookupFailed;
        }
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        app::WriteNormalizedCurves(calcs, label, out);
        return kExitOk;
    });
}

// The progress lines reach the terminal before any question that follows them.
class FlushedLines final : public text::ReportSink {
  public:
    explicit FlushedLines(std::FILE* stream) : sink_(stream) {}
    void WriteOutput(std::string_view text, bool noLineEnd = false) override {
        sink_.WriteOutput(text, noLineEnd);
        sink_.Flush();
    }
    bool Failed() const { return sink_.Failed(); }

  private:
    text::StreamSink sink_;
};

// Each file in turn; the exit status is the first failure's, or
// kExitCancelled when the user cancels, which ends the run.
int Gcd(Args args, Io& io) {
    bool yesToAll = !args.empty() && args[0] == kYesToAll;
    const Args files = args.subspan(yesToAll ? 1 : 0);
    if (files.empty()) return kExitUsage;
    TerminalMessageBox boxes(io.in, io.err, IsTerminal(io.in));
    FlushedLines pane(io.out);
    int status = kExitOk;
    const auto fail = [&status](int code) {
        if (status == kExitOk) status = code;
    };
    for (const std::string& path : files) {
        c3d::modKelvane trial;
        if (const c3d::OpenResult code = trial.OpenC3dFile(path); code != c3d::kOpenOk) {
            std::fprintf(io.err, "%s: %s\n", path.c_str(), c3d::OpenResultMessage(code));
            fail(OpenExitStatus(code));
            continue;
        }
        if (const std::string refusal = app::GcdFilesRefusal(trial); !refusal.empty()) {
            std::fprintf(io.err, "%s: %s\n", path.c_str(), refusal.c_str());
            fail(kExitLookupFailed);
            continue;
        }
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        const app::GcdRunResult run = app::WriteGcdFiles(calcs, boxes, nullptr, yesToAll, pane);
        if (run.Cancelled) return kExitCancelled;
        if (run.NotWritten > 0) fail(kExitNotWritten);
    }
    if (pane.Failed()) {
        std::fprintf(io.err, "Could not write the report.\n");
        fail(kExitNotWritten);
    }
    return status;
}

const Command kCommands[] = {
    {"measures", "FILE", Measures},
    {"normalized", "FILE LABEL", Normalized},
    {"gcd", "[--yes-to-all] FILE...", Gcd},
};

}  // namespace

std::span<const Command> GaitCommands() { return kCommands; }

}  // namespace cli
