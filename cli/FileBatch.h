#pragma once
// A command over many files: the files and folders named, the options every
// such command takes, and one run of a job per file on several workers with
// the output in file order, a progress line, and the refusals at the end.
#include <functional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/FileList.h"
#include "dialogs/MsgBoxPlus.h"

namespace cli {

struct BatchOptions {
    std::vector<std::string> inputs;  // files and folders, as named
    unsigned workers = 0;             // -j N; 0: one per core
    bool quiet = false;               // --quiet: no progress line
    Shard shard;                      // --shard K/N
    bool yesToAll = false;            // --yes-to-all, where the command takes it
    std::string label;                // --label L, where the command takes it
    std::string norms;                // --norms NORMS.csv, where the command takes it
    std::string output;               // -o FILE, where the command takes it
    bool gcdFiles = false;            // a folder gives its GCD files too
    bool clinical = false;            // --clinical, where the command takes it
    std::string problem;              // what a usage error was
};

// Which of the command's own options the parse accepts.
struct BatchFlags {
    bool yesToAll = false;
    bool label = false;
    bool norms = false;
    bool output = false;
    bool clinical = false;
};

// The options' help lines, for the commands' details.
extern const std::string_view kBatchOptionsHelp;
// The help of a command over files and folders: FILE|FOLDER, the command's
// own lines, then the options'.
std::string BatchDetails(std::string_view own);

// False at a usage error (an unknown option, a bad value, no input), with
// options.problem saying which.
bool ParseBatchArgs(Args args, BatchFlags flags, BatchOptions& options);

struct FileOutcome {
    int status = kExitOk;  // the file's exit status
    std::string reason{};  // why the file was refused or failed
    std::string note{};    // told at the end whatever the status (a sample that is not a number)
    int gcdFilesWritten = 0;
    bool cancelled = false;  // ends the run
};

// out takes the file's stdout bytes; boxes asks the overwrite question.
using FileJob =
    std::function<FileOutcome(const std::string& path, text::ReportSink& out, dialogs::MessageBoxService& boxes)>;

// What the jobs write: reports, or the GCD command's lines, which leave one
// by one (before any question) and whose files the progress line counts.
enum class BatchOutput { Reports, GcdFiles };

// Runs job on every file of the inputs (after the shard's selection); the
// status is kExitCancelled after a Cancel, else the first failure's in file
// order.
int RunBatch(const BatchOptions& options, BatchOutput kind, Io& io, const FileJob& job);
// The files of such a run, for a command that looks at the list before it
// runs, and the run over them.
std::vector<ListedFile> BatchFiles(const BatchOptions& options);
int RunBatch(const BatchOptions& options, const std::vector<ListedFile>& files, BatchOutput kind, Io& io,
             const FileJob& job);

// The file's open failure as an outcome, or nothing when it opened and took
// the events of the chosen rule.
std::optional<FileOutcome> OpenForBatch(c3d::modKelvane& trial, const std::string& path,
                                        const c3d::EventChoice& events);
// The job's outcome once it has read the trial: kExitFileChanged with the
// message when the file changed meanwhile (what the job wrote cannot be taken
// back); else the given one, or, when that is a success and the job read
// frame data of a file that ends early, kExitFramesMissing with the frame.
FileOutcome AfterReading(const c3d::modKelvane& trial, FileOutcome outcome = {}, bool readsFrames = true);

}  // namespace cli
