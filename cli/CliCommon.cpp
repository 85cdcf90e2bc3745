/*
 * Turns the command line into one command run and an exit status. Dispatch answers help and
 * version requests itself, otherwise finds the command in AllCommands, takes the event options out
 * and runs it. What is wrong with the arguments travels in Io: UsageError stores the text, and
 * Dispatch prints it when the command returns kExitUsage. RunFileReport is the frame for reports
 * on one file, holding the order of open, report, change check and flush.
 */
#include "cli/CliCommon.h"

#include <algorithm>
#include <vector>

#include "cli/EventOptions.h"
#include "text/Version.h"

namespace cli {

namespace {

constexpr std::string_view kHelpFlags[] = {"--help", "-h"};

// Both the general help and each command's help print this text, so it has to follow the kExit
// constants.
constexpr std::string_view kExitStatuses =
    "Exit status:\n"
    "  0    success\n"
    "  1    a GCD file or the output could not be written\n"
    "  2    usage error\n"
    "  3    a label, group or parameter lookup failed, or the trial has no valid strides\n"
    "  4    cancelled at the overwrite question\n"
    "  10+  the file could not be opened: 10 plus the open result code (11 the file cannot be read, 12 not a\n"
    "       C3D file, ...); the message on stderr names the file\n"
    "With several files the status is that of the first file that failed, in file order.\n";

bool IsHelpFlag(std::string_view arg) {
    for (std::string_view flag : kHelpFlags)
        if (arg == flag) return true;
    return false;
}

// Writing by length needs no terminating zero, and a percent sign in the text is not taken as a
// format.
void Print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// The summary as a sentence: capital first letter, full stop.
void PrintCommandHelp(const Command& c, std::FILE* stream) {
    std::string sentence(c.summary);
    // Plain ASCII arithmetic: 'o' is 111, and 111 - 32 = 79 is 'O'. A summary that starts with
    // anything but a to z stays as it is.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 32);
    std::fprintf(stream, "Usage: kelvane-cli %.*s %.*s\n\n%s.\n\n", static_cast<int>(c.name.size()), c.name.data(),
                 static_cast<int>(c.usage.size()), c.usage.data(), sentence.c_str());
    if (!c.details.empty()) Print(stream, c.details);
    if (UsesEvents(c.name)) Print(stream, kEventOptionsHelp);
    // The blank line separates the exit statuses from the options, so it is left out when no
    // options were printed.
    if (!c.details.empty() || UsesEvents(c.name)) Print(stream, "\n");
    Print(stream, kExitStatuses);
}

void PrintHelp(std::FILE* stream) {
    Print(stream,
          "Usage: kelvane-cli COMMAND ARGUMENTS\n"
          "       kelvane-cli COMMAND --help\n"
          "       kelvane-cli --version\n\n"
          "Kelvane's reports of C3D motion-capture files without a window. Each report command writes to stdout\n"
          "exactly the bytes the desktop output file would hold (CR LF line ends).\n\n"
          "Commands:\n");
    for (const Command& c : AllCommands()) {
        // Name and usage are joined first so that the padding to 50 covers both. A longer call is
        // not cut; it pushes its summary to the right.
        const std::string call = std::string(c.name) + " " + std::string(c.usage);
        std::fprintf(stream, "  %-50s %.*s\n", call.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
    }
    Print(stream, "\n");
    Print(stream, kExitStatuses);
}

// The letters to change, add or drop to turn one name into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row is enough: before round i, row[j] is the distance from the first i - 1 letters of a
    // to the first j letters of b. Swapped letters cost two, so "cvs" is 2 away from "csv".
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is kept before it is overwritten, since the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            // The three choices are to drop a letter of a, to add one of b, or to change one,
            // which is free when the letters match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The command a mistyped name most likely meant: at most two letters away.
std::string_view NearestCommand(std::string_view typed) {
    constexpr std::size_t kFarthest = 2;
    std::string_view nearest;
    // Starting at 3 admits distances of 0 to 2 only. On a tie the command listed first stays, and
    // an empty view means nothing was near enough.
    std::size_t best = kFarthest + 1;
    for (const Command& c : AllCommands())
        if (const std::size_t distance = EditDistance(typed, c.name); distance < best) {
            best = distance;
            nearest = c.name;
        }
    return nearest;
}

}  // namespace

std::span<const Command> AllCommands() {
    // Built on the first call and not changed afterwards, so the span returned stays valid for the
    // rest of the run.
    static const std::vector<Command> all = [] {
        std::vector<Command> commands;
        // The order of the groups here is the order of the help and usage lists. An empty group
        // adds nothing.
        for (auto group : {ReportCommands(), GaitCommands(), NormsCommands(), CsvCommands(), PlotCommands()})
            commands.insert(commands.end(), group.begin(), group.end());
        return commands;
    }();
    return all;
}

int RunFileReport(Args args, std::size_t extraArgs, Io& io,
                  const std::function<int(const c3d::modKelvane&, Args, text::ReportSink&, Io&)>& report) {
    // extraArgs is the exact number of arguments after the path: with 1, two arguments pass and a
    // third, args[2], is named as unexpected.
    if (args.size() > 1 + extraArgs) return UsageError(io, "unexpected argument '" + args[1 + extraArgs] + "'");
    if (args.size() < 1 + extraArgs) return UsageError(io, "missing arguments");
    c3d::modKelvane trial;
    if (const int status = OpenTrial(trial, args[0], io); status != kExitOk) return status;
    text::StreamSink sink(io.out);
    sink.SetDecimalSeparator(io.decimalSeparator);
    const int status = report(trial, args.subspan(1), sink, io);
    // The check comes after the report has read everything and before the flush, so the text still
    // held can be dropped. It overrides whatever status the report returned.
    if (trial.FileChanged()) {
        sink.Discard();
        ReportFileError(args[0], c3d::OpenResultMessage(c3d::kOpenFileChanged), io);
        return kExitFileChanged;
    }
    // The flush runs even when the report returned a failure, and a failed write replaces that
    // status.
    if (!sink.Flush()) {
        std::fprintf(io.err, "Could not write the report.\n");
        return kExitNotWritten;
    }
    return status;
}

void PrintUsage(std::FILE* stream) {
    std::fprintf(stream, "Usage: kelvane-cli COMMAND ARGUMENTS (kelvane-cli --help tells more)\nCommands:\n");
    for (const Command& c : AllCommands())
        std::fprintf(stream, "  %.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.usage.size()), c.usage.data());
}

int UsageError(Io& io, std::string problem) {
    // The first problem is kept; later calls still return the status but do not change the text.
    if (io.usageProblem.empty()) io.usageProblem = std::move(problem);
    return kExitUsage;
}

namespace {

// One line saying what is wrong, then the command's own usage.
void PrintCommandUsageError(const Command& c, const Io& io) {
    const std::string name(c.name);
    std::fprintf(io.err, "kelvane-cli %s: %s\nUsage: kelvane-cli %s %.*s\n(kelvane-cli %s --help tells more)\n",
                 name.c_str(), io.usageProblem.empty() ? "wrong arguments" : io.usageProblem.c_str(), name.c_str(),
                 static_cast<int>(c.usage.size()), c.usage.data(), name.c_str());
}

}  // namespace

int Dispatch(Args args, Io& io) {
    if (args.empty()) {
        PrintUsage(io.err);
        return kExitUsage;
    }
    // Only a lone --version is answered. With more arguments it falls through to the command
    // search and ends as an unknown command.
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(io.out, "kelvane-cli %s\n", text::kProgramVersion);
        return kExitOk;
    }
    if (IsHelpFlag(args[0])) {
        PrintHelp(io.out);
        return kExitOk;
    }
    for (const Command& c : AllCommands()) {
        if (c.name != args[0]) continue;
        const Args rest = args.subspan(1);
        // A help flag anywhere after the command wins before the arguments are checked, so
        // incomplete calls still get help.
        for (const std::string& arg : rest)
            if (IsHelpFlag(arg)) {
                PrintCommandHelp(c, io.out);
                return kExitOk;
            }
        std::vector<std::string> own(rest.begin(), rest.end());
        // If TakeEventOptions fails, the command does not run and the result is kExitUsage, which
        // prints the same usage error as a command that refuses its arguments.
        const int status = TakeEventOptions(c.name, own, io) ? c.run(own, io) : kExitUsage;
        if (status == kExitUsage) PrintCommandUsageError(c, io);
        return status;
    }
    if (const std::string_view meant = NearestCommand(args[0]); !meant.empty())
        std::fprintf(io.err, "unknown command '%s' (did you mean '%.*s'?)\n", args[0].c_str(),
                     static_cast<int>(meant.size()), meant.data());
    else
        std::fprintf(io.err, "unknown command '%s'\n", args[0].c_str());
    PrintUsage(io.err);
    return kExitUsage;
}

}  // namespace cli
