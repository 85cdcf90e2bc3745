// The catalogue's reports as commands. A report of one trial takes FILE and
// its inputs, and names the file with its refusal on stderr (stdout stays
// empty, as the window leaves its output file untouched); a report from the
// valid strides takes files and folders and lists its refusals at the end.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/reports/DataReports.h"
#include "app/reports/GaitReports.h"
#include "app/reports/ReportCatalogue.h"
#include "cli/EventOptions.h"
#include "cli/FileBatch.h"
#include "platform/ProgramIo.h"

namespace cli {

namespace {

constexpr std::string_view kEventsFlag = "--events";

// Ties a kind of input to the name shown in usage lines and "missing ..." messages, and to its
// help text.
struct InputArgument {
    app::ReportInput input;
    std::string_view name;
    std::string_view help;
};

constexpr InputArgument kInputArguments[] = {
    {app::ReportInput::Group, "GROUP", "a parameter group's name, in any letter case"},
    {app::ReportInput::Param, "PARAM",
     "a parameter's name in that group; a missing one prints \"param not found\" and exits 3"},
    {app::ReportInput::PointLabel, "LABEL", "a point label, in any letter case"},
    {app::ReportInput::AnalogLabel, "LABEL", "an analog channel's label, in any letter case"},
};

const InputArgument& ArgumentFor(app::ReportInput input) {
    for (const InputArgument& argument : kInputArguments)
        if (argument.input == input) return argument;
    // Reached only for a kind that has no row above. The table lives for the whole run, so the
    // returned reference stays valid.
    return kInputArguments[0];
}

// "  NAME" padded to the column where the help starts, the help and a line end.
std::string HelpLine(std::string_view name, std::size_t column, std::string_view help) {
    std::string line = "  " + std::string(name);
    // With column 12, "  PARAM" (7 characters) is padded to 12. A name that reaches the column or
    // passes it still gets one space, so it never runs into its help.
    line.resize(std::max(column, line.size() + 1), ' ');
    return line + std::string(help) + "\n";
}

// The report's inputs from the arguments that follow the files.
app::ReportInputs InputsFrom(const app::ReportEntry& report, Args values, bool tagEvents) {
    app::ReportInputs inputs;
    inputs.tagEvents = tagEvents;
    // values must hold at least one argument per input, in the order of report.inputs; this is not
    // checked here, so both callers compare the counts first. The two kinds of label share one
    // field, so a later label would replace an earlier one.
    for (std::size_t i = 0; i < report.inputs.size(); ++i) {
        switch (report.inputs[i]) {
            case app::ReportInput::Group: inputs.group = platform::NameArgument(values[i]); break;
            case app::ReportInput::Param: inputs.param = platform::NameArgument(values[i]); break;
            case app::ReportInput::PointLabel:
            case app::ReportInput::AnalogLabel: inputs.label = platform::NameArgument(values[i]); break;
        }
    }
    return inputs;
}

// Every report from the valid strides reads frame data, as does one of a label.
bool ReadsFrames(const app::ReportEntry& report) {
    return report.readsStrides || std::any_of(report.inputs.begin(), report.inputs.end(), [](app::ReportInput input) {
               return input == app::ReportInput::PointLabel || input == app::ReportInput::AnalogLabel;
           });
}

// The label's sample that is not a number, told once, or "". The measures
// report takes no label: its toe markers are told.
std::string NonFiniteNote(const app::ReportEntry& report, const c3d::modKelvane& trial,
                          const app::ReportInputs& inputs) {
    if (report.name == "measures") return app::NonFiniteMeasuresText(trial);
    // The first label among the inputs decides which check is made; a report with only GROUP or
    // PARAM falls through to "".
    for (app::ReportInput input : report.inputs) {
        if (input == app::ReportInput::PointLabel) return app::NonFinitePointText(trial, inputs.label);
        if (input == app::ReportInput::AnalogLabel) return app::NonFiniteAnalogText(trial, inputs.label);
    }
    return "";
}

// Serves a refusal before the report is written as well as a shortfall after it, so both end with
// the same exit status.
int Refuse(const c3d::modKelvane& trial, std::string_view refusal, Io& io) {
    ReportFileError(trial.Trial().OpenC3dFileSpec, refusal, io);
    return kExitLookupFailed;
}

// The names of the report's inputs from the given-th on.
std::string MissingNames(const app::ReportEntry& report, std::size_t given) {
    std::string names;
    for (std::size_t i = given; i < report.inputs.size(); ++i)
        names += (names.empty() ? "" : " ") + std::string(ArgumentFor(report.inputs[i]).name);
    return names;
}

// FILE INPUTS... [--events]
int RunOnOneTrial(const app::ReportEntry& report, Args args, Io& io) {
    const std::size_t count = report.inputs.size();
    if (args.empty()) return UsageError(io, "missing FILE");
    // The first argument is FILE, so args.size() - 1 inputs were given. For a report of GROUP and
    // PARAM called with FILE and one name, 2 < 3 and the message is "missing PARAM".
    if (args.size() < count + 1) return UsageError(io, "missing " + MissingNames(report, args.size() - 1));
    // The flag counts only as the one extra argument at the very end. With one input that means
    // exactly three arguments: FILE, the input, --events. In any other place it is left among the
    // arguments passed on.
    const bool flagged = report.tagsEvents && args.size() == count + 2 && args.back() == kEventsFlag;
    // A chosen rule's events are there to be tagged.
    const bool tagged = flagged || (report.tagsEvents && io.eventsChosen);
    return RunFileReport(
        args.first(flagged ? count + 1 : args.size()), count, io,
        [&report, tagged](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
            const app::ReportInputs inputs = InputsFrom(report, rest, tagged);
            // Asked before the first write, so a refused trial sends nothing to the sink.
            if (const std::string refusal = report.refusal(trial, inputs); !refusal.empty())
                return Refuse(trial, refusal, streams);
            report.write(trial, inputs, out);
            // Asked only after the report has gone to the sink: a lack changes the exit status and
            // the message but does not hold the report back. It also returns before the two notes
            // below.
            if (const std::string lack = report.shortfall(trial, inputs); !lack.empty())
                return Refuse(trial, lack, streams);
            // A value that is not a number is only told on the error stream; the exit status stays
            // as it is.
            if (const std::string note = NonFiniteNote(report, trial, inputs); !note.empty())
                ReportFileError(trial.Trial().OpenC3dFileSpec, note, streams);
            // Missing frames matter only to a report that reads frames: one of GROUP and PARAM
            // still exits with kExitOk on a file cut short. The report itself has been written by
            // now, and only the status differs.
            if (const std::string missing = app::FramesMissingText(trial); ReadsFrames(report) && !missing.empty()) {
                ReportFileError(trial.Trial().OpenC3dFileSpec, missing, streams);
                return kExitFramesMissing;
            }
            return kExitOk;
        });
}

// [OPTIONS] FILE|FOLDER... INPUTS...: the inputs are the last arguments.
int RunOnManyTrials(const app::ReportEntry& report, Args args, Io& io) {
    BatchOptions options;
    const std::size_t count = report.inputs.size();
    // The parser cannot tell a path from an input, so both arrive together in options.inputs and
    // are split below by count alone.
    if (!ParseBatchArgs(args, {}, options)) return UsageError(io, options.problem);
    if (options.inputs.size() < count + 1) return UsageError(io, "missing " + MissingNames(report, 0));
    // Copied out before the resize drops them. With two inputs and the arguments a.c3d, b.c3d,
    // POINT, RATE, values takes POINT and RATE, and a.c3d and b.c3d remain as files.
    const std::vector<std::string> values(options.inputs.end() - static_cast<std::ptrdiff_t>(count),
                                          options.inputs.end());
    options.inputs.resize(options.inputs.size() - count);
    // Built once and then only read by the call for each file. It and report are captured by
    // reference, which holds because RunBatch returns before they go out of scope.
    const app::ReportInputs inputs = InputsFrom(report, values, false);
    return RunBatch(options, BatchOutput::Reports, io,
                    [&report, &inputs, &io](const std::string& path, text::ReportSink& out, auto&) {
                        c3d::modKelvane trial;
                        // A value here is the finished outcome of a file that could not be opened,
                        // so it is returned as it stands and the trial is not used.
                        if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
                        if (std::string refusal = report.refusal(trial, inputs); !refusal.empty())
                            return FileOutcome{kExitLookupFailed, std::move(refusal)};
                        TrialCheckedSink checked(trial, out);
                        report.write(trial, inputs, checked);
                        if (std::string lack = report.shortfall(trial, inputs); !lack.empty())
                            return FileOutcome{kExitLookupFailed, std::move(lack)};
                        // Reached only without a refusal or a shortfall, so a file has either one
                        // of those or the note, not both.
                        return AfterReading(trial, {.note = NonFiniteNote(report, trial, inputs)});
                    });
}

// The catalogue index is a template argument, which gives each report its own function taking just
// the arguments and the streams, with no need to pass along which report is meant.
template <std::size_t I>
int RunReport(Args args, Io& io) {
    const app::ReportEntry& report = app::ReportCatalogue()[I];
    // Comes before the choice between one trial and many, because a request for the events table
    // follows neither argument form.
    if (IsEventsTableRequest(report.name, args)) return RunEventsTable(args, io);
    return report.readsStrides ? RunOnManyTrials(report, args, io) : RunOnOneTrial(report, args, io);
}

// The usage line and the help of a report's command.
struct CommandText {
    std::string usage;
    std::string details;
};

// Builds usage and help from the same list of inputs that the run functions count, so a new input
// in the catalogue shows up in both.
CommandText TextOf(const app::ReportEntry& report) {
    CommandText text;
    if (report.readsStrides) {
        constexpr std::size_t kColumn = 16;
        text.usage = "[OPTIONS] FILE|FOLDER...";
        std::string own;
        for (app::ReportInput input : report.inputs) {
            text.usage += " " + std::string(ArgumentFor(input).name);
            own += HelpLine(ArgumentFor(input).name, kColumn, ArgumentFor(input).help);
        }
        // The inputs' lines are handed over as one block, to be placed among the help shared by
        // the batch commands.
        text.details = BatchDetails(own);
        return text;
    }
    constexpr std::size_t kColumn = 12;
    text.usage = "FILE";
    text.details = HelpLine("FILE", kColumn, "a C3D file");
    for (app::ReportInput input : report.inputs) {
        text.usage += " " + std::string(ArgumentFor(input).name);
        text.details += HelpLine(ArgumentFor(input).name, kColumn, ArgumentFor(input).help);
    }
    if (report.tagsEvents) {
        text.usage += " [" + std::string(kEventsFlag) + "]";
        text.details += HelpLine(kEventsFlag, kColumn, "tags each frame with the valid stride event on it");
    }
    return text;
}

template <std::size_t... I>
std::vector<Command> MakeCommands(std::index_sequence<I...>) {
    // Static, so a Command may refer to these strings instead of copying them. The pack expands in
    // order, which keeps texts[I] matched to catalogue entry I.
    static const std::vector<CommandText> texts = {TextOf(app::ReportCatalogue()[I])...};
    return {Command{app::ReportCatalogue()[I].name, texts[I].usage, app::ReportCatalogue()[I].summary, texts[I].details,
                    RunReport<I>}...};
}

}  // namespace

// The commands are built on the first call and not changed afterwards, so the span stays valid for
// the rest of the run.
std::span<const Command> ReportCommands() {
    static const std::vector<Command> commands = MakeCommands(std::make_index_sequence<app::kReportCount>());
    return commands;
}

}  // namespace cli
