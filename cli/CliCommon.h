#pragma once
// Shared pieces of the command-line front end: each command opens its file,
// runs one report into stdout and answers with an exit status.
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "c3d/events/EventChoice.h"
#include "c3d/modKelvane.h"
#include "text/ReportSink.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotWritten = 1;   // a GCD file or the output could not be written
inline constexpr int kExitFileChanged = 1;  // the trial's file changed while it was read
inline constexpr int kExitUsage = 2;
inline constexpr int kExitLookupFailed = 3;  // also: the trial has no valid strides
inline constexpr int kExitCancelled = 4;
inline constexpr int kExitOpenFailedBase = 10;  // plus the open result code

// kExitOk for a file that opened, kExitFileChanged for one that changed while
// the open read it, else kExitOpenFailedBase plus the code.
int OpenExitStatus(c3d::OpenResult result);

struct Io {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::FILE* in = stdin;        // answers to questions
    bool askOnIn = false;         // in is a terminal a person answers on
    bool progressOnErr = false;   // err is a terminal that shows a progress line
    char decimalSeparator = '.';  // of the reports' numbers: the user's locale's
    std::string usageProblem;     // what was wrong with the arguments, for the usage error's line
    // The rule that gives each opened trial its events (--events, --markers).
    c3d::EventChoice events;
    bool eventsChosen = false;  // --events named a rule
};

using Args = std::span<const std::string>;

struct Command {
    std::string_view name;
    std::string_view usage;    // the arguments after the command name
    std::string_view summary;  // one line: what the command does
    std::string_view details;  // its arguments and options, one per line, or ""
    int (*run)(Args args, Io& io);
};

// Every command of the front end, in the order the usage text lists them.
std::span<const Command> AllCommands();
// The catalogue's reports; the GCD files; the CSV tables.
std::span<const Command> ReportCommands();
std::span<const Command> GaitCommands();
std::span<const Command> CsvCommands();
// The lab's normal data and the Gait Profile Score.
std::span<const Command> NormsCommands();
// Empty in a build without Qt.
std::span<const Command> PlotCommands();

// "path: text" and a line end on stderr.
void ReportFileError(const std::string& path, std::string_view text, Io& io);

// Why the file did not open: the code's message, or that the path is a
// folder (which cannot be opened either, and saying so tells more).
std::string OpenFailureText(const std::string& path, c3d::OpenResult code);

// Opens the file and gives it the events of io's rule; on failure names it
// with the code's message on stderr and returns the exit status, else
// returns kExitOk.
int OpenTrial(c3d::modKelvane& trial, const std::string& path, Io& io);

// Opens the file named by args[0] and runs the report into stdout. When the
// file changes while the report reads it, the text not yet written is
// dropped (what reached stdout cannot be taken back) and the file is named
// with the message on stderr: kExitFileChanged.
int RunFileReport(Args args, std::size_t extraArgs, Io& io,
                  const std::function<int(const c3d::modKelvane&, Args, text::ReportSink&, Io&)>& report);

// Records what is wrong with the arguments and returns kExitUsage: the
// command's usage error then names it in one line before the command's usage.
int UsageError(Io& io, std::string problem);

int Dispatch(Args args, Io& io);
void PrintUsage(std::FILE* stream);

}  // namespace cli
