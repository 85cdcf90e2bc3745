// The gait commands over files and folders: the measures and normalized
// reports in file order, and the GCD files of every trial.
#include <string>

#include "app/reports/GaitReports.h"
#include "cli/FileBatch.h"
#include "gait/TrialSplines.h"

namespace cli {

namespace {

constexpr std::string_view kNoStrides = "No valid stride events were found.";

// The report runs even without strides (it is then one empty line); the
// status still says there was nothing to measure.
int Measures(Args args, Io& io) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {}, options)) return kExitUsage;
    return RunBatch(options, BatchOutput::Reports, io, [&io](const std::string& path, text::ReportSink& out, auto&) {
        c3d::modKelvane trial;
        if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        app::WriteStrideMeasures(calcs, out);
        if (calcs.ValidStrideCount() == 0) return FileOutcome{kExitLookupFailed, std::string(kNoStrides)};
        return AfterReading(trial);
    });
}

// FILE... LABEL: the last argument is the label.
int Normalized(Args args, Io& io) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {}, options) || options.inputs.size() < 2) return kExitUsage;
    const std::string label = options.inputs.back();
    options.inputs.pop_back();
    return RunBatch(options, BatchOutput::Reports, io,
                    [&label, &io](const std::string& path, text::ReportSink& out, auto&) {
                        c3d::modKelvane trial;
                        if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
                        if (std::string refusal = app::NormalizedCurvesRefusal(trial, label); !refusal.empty())
                            return FileOutcome{kExitLookupFailed, std::move(refusal)};
                        gait::TrialSplines splines(trial);
                        gait::clsGcdCalcs calcs(splines);
                        app::WriteNormalizedCurves(calcs, label, out);
                        return AfterReading(trial);
                    });
}

// The progress lines of each file ("Output: ...") in file order; Cancel at
// the question ends the run.
int Gcd(Args args, Io& io) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {.yesToAll = true}, options)) return kExitUsage;
    return RunBatch(options, BatchOutput::GcdFiles, io,
                    [&options, &io](const std::string& path, text::ReportSink& out, dialogs::MessageBoxService& boxes) {
                        c3d::modKelvane trial;
                        if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
                        if (std::string refusal = app::GcdFilesRefusal(trial); !refusal.empty())
                            return FileOutcome{kExitLookupFailed, std::move(refusal)};
                        gait::TrialSplines splines(trial);
                        gait::clsGcdCalcs calcs(splines);
                        bool yesToAll = options.yesToAll;
                        const app::GcdRunResult run = app::WriteGcdFiles(calcs, boxes, nullptr, yesToAll, out);
                        FileOutcome outcome;
                        outcome.gcdFilesWritten = run.Written;
                        outcome.cancelled = run.Cancelled;
                        if (run.NotWritten > 0) {
                            outcome.status = kExitNotWritten;
                            outcome.reason = std::to_string(run.NotWritten) + " of its GCD files could not be written.";
                        }
                        // The files of the strides finished before the change stay: each is whole,
                        // made from the trial as it was opened.
                        return AfterReading(trial, outcome);
                    });
}

std::string GaitDetails(std::string_view own) {
    return std::string(
               "  FILE|FOLDER   a C3D file, or a folder: every .c3d file under it (any letter case, at any depth,\n"
               "                in name order; links to folders are not followed)\n") +
           std::string(own) + std::string(kBatchOptionsHelp);
}

const std::string kMeasuresDetails = GaitDetails("");
const std::string kNormalizedDetails = GaitDetails("  LABEL         a point label, in any letter case\n");
const std::string kGcdDetails = GaitDetails(
    "  --yes-to-all  replace existing GCD files without asking; otherwise the question comes on the terminal\n"
    "                (\"Yes\", \"Yes to All\", \"Cancel\") one at a time, and without a terminal the answer is\n"
    "                \"Cancel\"; \"Yes to All\" and \"Cancel\" hold for the whole run\n");

const Command kCommands[] = {
    {"measures", "[OPTIONS] FILE|FOLDER...", "the single-value gait measures of every valid stride", kMeasuresDetails,
     Measures},
    {"normalized", "[OPTIONS] FILE|FOLDER... LABEL", "the 51-point normalized curve of a label for every valid stride",
     kNormalizedDetails, Normalized},
    {"gcd", "[--yes-to-all] [OPTIONS] FILE|FOLDER...", "writes one GCD file per valid stride beside each C3D file",
     kGcdDetails, Gcd},
};

}  // namespace

std::span<const Command> GaitCommands() { return kCommands; }

}  // namespace cli
