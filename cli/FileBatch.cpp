/*
 * Runs one job per file on several workers and gathers what came of each. ParseBatchArgs fills
 * BatchOptions, BatchFiles expands the inputs and keeps the shard's share, and RunBatch hands each
 * file to the job with its own output sink and message box. Inside a job, OpenForBatch comes first
 * and AfterReading last, so that a change of the file during the reading is noticed. The outcomes
 * are kept by file index, and the messages and exit status are drawn from them once the workers
 * are done.
 */
#include "cli/FileBatch.h"

#include <charconv>

#include "app/reports/DataReports.h"
#include "cli/OrderedPool.h"
#include "cli/ProgressLine.h"
#include "cli/QuestionTurns.h"
#include "cli/TerminalMessageBox.h"
#include "platform/FreedMemory.h"
#include "platform/Processors.h"
#include "platform/ProgramIo.h"

namespace cli {

// A string_view on a literal is set up before any code runs, so the help strings that other
// sources build at start-up through BatchDetails can read it whatever the order of initialisation.
const std::string_view kBatchOptionsHelp =
    "  -j N          N files at once (default: one per processor the run may use); the output is the same as\n"
    "                with -j 1\n"
    "  --shard K/N   only the files whose shard number is K mod N (one task of a job array; K from 0 to N-1 or\n"
    "                from 1 to N): the 64-bit FNV-1a hash of the file's path below the folder named, mod N\n"
    "  --quiet       no progress line on a terminal\n";

std::string BatchDetails(std::string_view own) {
    return std::string(
               "  FILE|FOLDER   a C3D file, or a folder: every .c3d file under it (any letter case, at any depth,\n"
               "                in name order; links to folders are not followed)\n") +
           std::string(own) + std::string(kBatchOptionsHelp);
}

namespace {

std::optional<unsigned> ParseWorkers(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be digits and fit an unsigned: "4x", "-1" and "" give nothing. 0 is
    // refused too, because in BatchOptions 0 means that no -j was given.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

unsigned DefaultWorkers() { return platform::UsableProcessorCount(); }

}  // namespace

bool ParseBatchArgs(Args args, BatchFlags flags, BatchOptions& options) {
    auto fail = [&options](std::string problem) {
        options.problem = std::move(problem);
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-j" && hasValue) {
            const auto workers = ParseWorkers(args[++i]);
            if (!workers) return fail("-j takes a whole number above 0, not '" + args[i] + "'");
            options.workers = *workers;
        } else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) {
            // The attached form: "-j4" leaves "4" to parse.
            const auto workers = ParseWorkers(std::string_view(arg).substr(2));
            if (!workers) return fail("-j takes a whole number above 0, not '" + arg.substr(2) + "'");
            options.workers = *workers;
        } else if (arg == "--shard" && hasValue) {
            const auto shard = ParseShard(args[++i]);
            if (!shard) return fail("--shard takes K/N with K from 0 to N-1 or from 1 to N, not '" + args[i] + "'");
            options.shard = *shard;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (flags.yesToAll && arg == "--yes-to-all") {
            options.yesToAll = true;
        } else if (flags.clinical && arg == "--clinical") {
            options.clinical = true;
        } else if (flags.label && arg == "--label" && hasValue) {
            options.label = platform::NameArgument(args[++i]);
        } else if (flags.norms && arg == "--norms" && hasValue) {
            options.norms = args[++i];
        } else if (flags.output && arg == "-o" && hasValue) {
            options.output = args[++i];
        } else if (arg == "-j" || arg == "--shard" || (flags.label && arg == "--label") ||
                   (flags.norms && arg == "--norms") || (flags.output && arg == "-o")) {
            // Reached when an option the command takes is the last word; one it does not take,
            // such as --label without flags.label, goes on to the unknown option below.
            return fail(arg + " needs a value");
        } else if (arg.rfind("--", 0) == 0) {
            return fail("unknown option '" + arg + "'");
        } else {
            options.inputs.push_back(arg);
        }
    }
    if (options.inputs.empty()) return fail("no FILE or FOLDER given");
    return true;
}

std::optional<FileOutcome> OpenForBatch(c3d::modKelvane& trial, const std::string& path,
                                        const c3d::EventChoice& events) {
    const c3d::OpenResult code = trial.OpenC3dFile(path);
    if (code == c3d::kOpenOk) {
        c3d::ApplyEventChoice(trial, events);
        return std::nullopt;
    }
    return FileOutcome{OpenExitStatus(code), OpenFailureText(path, trial, code)};
}

FileOutcome AfterReading(const c3d::modKelvane& trial, FileOutcome outcome, bool readsFrames) {
    // A change outranks the job's own failure, since what was read may mix two states of the file.
    // The count of files written and the cancel mark stay as the job set them.
    if (trial.FileChanged()) {
        outcome.status = kExitFileChanged;
        outcome.reason = c3d::OpenResultMessage(c3d::kOpenFileChanged);
    } else if (outcome.status == kExitOk && readsFrames && trial.EndsEarly()) {
        outcome.status = kExitFramesMissing;
        outcome.reason = app::FramesMissingText(trial);
    }
    return outcome;
}

std::vector<ListedFile> BatchFiles(const BatchOptions& options) {
    return TakeShard(ExpandInputs(options.inputs, options.gcdFiles), options.shard);
}

int RunBatch(const BatchOptions& options, BatchOutput kind, Io& io, const FileJob& job) {
    return RunBatch(options, BatchFiles(options), kind, io, job);
}

int RunBatch(const BatchOptions& options, const std::vector<ListedFile>& files, BatchOutput kind, Io& io,
             const FileJob& job) {
    platform::KeepFreedMemoryForReuse();
    const bool gcdFiles = kind == BatchOutput::GcdFiles;
    // One slot per file, made before the workers start: each job writes its own slot, so no lock
    // is needed, and a file that a Cancel kept from running stays at kExitOk with no text.
    std::vector<FileOutcome> outcomes(files.size());
    ProgressLine progress(io.err, io.progressOnErr && !options.quiet, gcdFiles, files.size());
    TerminalMessageBox terminal(io.in, io.err, io.askOnIn);
    QuestionTurns turns(terminal, progress, files.size());
    OrderedOutput output(io.out, files.size(), gcdFiles);

    // No more workers than files: -j 8 over 3 files asks for 3, and an empty list asks for 0.
    const auto workers = static_cast<unsigned>(
        std::min<std::size_t>(options.workers ? options.workers : DefaultWorkers(), files.size()));
    const unsigned started = RunJobs(files.size(), workers, [&](std::size_t i) {
        QuestionTurns::Box box(turns, i);
        {
            // The inner braces end this sink before the file is reported as finished to turns and
            // progress.
            OrderedOutput::Sink out(output, i);
            out.SetDecimalSeparator(io.decimalSeparator);
            if (files[i].listingError.empty())
                outcomes[i] = job(files[i].path, out, box);
            else
                outcomes[i] = {kExitOpenFailedBase + c3d::kOpenFileError, files[i].listingError};
        }
        turns.Finished(i);
        progress.FileDone(outcomes[i].gcdFilesWritten, outcomes[i].status != kExitOk);
        return !outcomes[i].cancelled;
    });
    progress.Finish();
    if (started < workers)
        std::fprintf(io.err, "Only %u of %u workers could be started; the run went on with them.\n", started, workers);

    int status = kExitOk;
    bool cancelled = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileOutcome& o = outcomes[i];
        cancelled = cancelled || o.cancelled;
        if (!o.note.empty()) ReportFileError(files[i].path, o.note, io);
        if (o.status == kExitOk) continue;
        if (!o.reason.empty()) ReportFileError(files[i].path, o.reason, io);
        // The first failure in file order sets the status: 0, 3, 4 gives 3, whichever worker ended
        // first.
        if (status == kExitOk) status = o.status;
    }
    // Tested after the flush, since buffered bytes may fail no sooner than that; a file's own
    // failure keeps its status.
    if (std::fflush(io.out) != 0 || output.Failed()) {
        std::fprintf(io.err, "Could not write the report.\n");
        if (status == kExitOk) status = kExitNotWritten;
    }
    return cancelled ? kExitCancelled : status;
}

}  // namespace cli
