// The GCD files of every trial, over files and folders.
#include <string>

#include "app/reports/GaitReports.h"
#include "cli/FileBatch.h"
#include "gait/TrialSplines.h"

namespace cli {

namespace {

// The progress lines of each file ("Output: ...") in file order; Cancel at
// the question ends the run.
int Gcd(Args args, Io& io) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {.yesToAll = true}, options)) return UsageError(io, options.problem);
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

const std::string kGcdDetails = BatchDetails(
    "  --yes-to-all  replace existing GCD files without asking; otherwise the question comes on the terminal\n"
    "                (\"Yes\", \"Yes to All\", \"Cancel\") one at a time, and without a terminal the answer is\n"
    "                \"Cancel\"; \"Yes to All\" and \"Cancel\" hold for the whole run\n");

const Command kCommands[] = {
    {"gcd", "[--yes-to-all] [OPTIONS] FILE|FOLDER...", "writes one GCD file per valid stride beside each C3D file",
     kGcdDetails, Gcd},
};

}  // namespace

std::span<const Command> GaitCommands() { return kCommands; }

}  // namespace cli
