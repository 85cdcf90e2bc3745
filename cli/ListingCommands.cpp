// The parameter, label, frame data and event listings. A lookup that fails
// names the file with its text on stderr and leaves stdout empty, as the
// window leaves its output file untouched. A parameter that is missing from a
// group it was asked in keeps its report ("param not found") and the lookup
// status.
#include <cstdio>
#include <string>

#include "app/reports/CsvTables.h"
#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/ParameterReports.h"
#include "cli/CliCommon.h"

namespace cli {

namespace {

// Stands alone after LABEL; with a method behind it, TakeEventOptions takes both words away before
// a report here sees them.
constexpr std::string_view kEventsFlag = "--events";

// Returns the status so that a report can end with it in one statement; called before any write,
// it leaves the output empty.
int Refuse(const c3d::modKelvane& trial, std::string_view refusal, Io& io) {
    ReportFileError(trial.Trial().OpenC3dFileSpec, refusal, io);
    return kExitLookupFailed;
}

// The writer is a template argument, not a captured value, so each use in kCommands is a plain
// function that fits the table beside Group and Param.
template <void (*Write)(const c3d::modKelvane&, text::ReportSink&)>
int WholeFileReport(Args args, Io& io) {
    return RunFileReport(args, 0, io, [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io&) {
        Write(trial, out);
        return kExitOk;
    });
}

int Group(Args args, Io& io) {
    return RunFileReport(args, 1, io, [](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
        // The lookup holds either its result or the reason for refusing; testing Refusal first
        // keeps a failed lookup from being written.
        const app::GroupLookup lookup = app::LookUpGroup(trial, rest[0]);
        if (!lookup.Refusal.empty()) return Refuse(trial, lookup.Refusal, streams);
        app::WriteMatchingGroupAndAllParams(trial, lookup, out);
        return kExitOk;
    });
}

int Param(Args args, Io& io) {
    return RunFileReport(args, 2, io, [](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
        const app::GroupLookup lookup = app::LookUpGroupAndParam(trial, rest[0], rest[1]);
        // A refusal here ends before any output; a parameter missing from a group that was found
        // passes on and is caught below.
        if (!lookup.Refusal.empty()) return Refuse(trial, lookup.Refusal, streams);
        app::WriteMatchingGroupAndMatchingParam(lookup, out);
        // Group number 0 marks a parameter that was not found; the test stands after the write so
        // that the report goes out before the failing status is given.
        if (lookup.Records.Param.GroupNumber == 0) return Refuse(trial, "param not found", streams);
        return kExitOk;
    });
}

// FILE LABEL [--events]: the flag asks for the report with the stride events tagged.
template <std::string (*Refusal)(const c3d::modKelvane&, std::string_view),
          void (*Write)(const c3d::modKelvane&, std::string_view, bool, text::ReportSink&)>
int DataReport(Args args, Io& io) {
    // The flag counts as the third word and nowhere else: "F --events L" is not flagged, and its
    // three words go on to RunFileReport as they are.
    const bool flagged = args.size() == 3 && args[2] == kEventsFlag;
    // A chosen rule's events are there to be tagged.
    const bool tagged = flagged || io.eventsChosen;
    // The flag is cut off, so the report is left with FILE and the one argument it asks for; a
    // third word that is not the flag stays in the count.
    return RunFileReport(args.first(flagged ? 2 : args.size()), 1, io,
                         [tagged](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
                             // rest begins after FILE, so LABEL is its first element.
                             const std::string& label = rest[0];
                             // Refusal and Write are a pair for the same kind of data: the label
                             // is checked before the first byte goes out.
                             if (const std::string refusal = Refusal(trial, label); !refusal.empty())
                                 return Refuse(trial, refusal, streams);
                             Write(trial, label, tagged, out);
                             return kExitOk;
                         });
}

// FILE [--csv]: the events report, or with --csv the events table of the
// file; a trial whose events could not be found says why, with status 3.
int Events(Args args, Io& io) {
    const bool csv = args.size() == 2 && args[1] == "--csv";
    // --csv is cut off as the flag is in DataReport, so FILE alone is left.
    return RunFileReport(args.first(csv ? 1 : args.size()), 0, io,
                         [csv](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io& streams) {
                             if (csv) {
                                 out.WritePiece(app::CsvEventsHeader(trial));
                                 app::WriteCsvEventRows(trial.Trial().OpenC3dFileSpec, trial, out);
                             } else {
                                 app::WriteStrikeOffEvents(trial, out);
                             }
                             const std::string& refusal = trial.Trial().Origin.Refusal;
                             // Unlike a refused label, this comes after the output: the report or
                             // table stays, and the reason and status are added to it.
                             return refusal.empty() ? kExitOk : Refuse(trial, refusal, streams);
                         });
}

constexpr std::string_view kFileArg = "  FILE      a C3D file\n";
constexpr std::string_view kEventsArgs =
    "  FILE      a C3D file\n"
    "  --csv     the events as the table of csv events (file, side, type, time, frame, and the source of each\n"
    "            event when a rule is chosen), for a lab to review\n";
constexpr std::string_view kGroupArgs =
    "  FILE      a C3D file\n"
    "  GROUP     a parameter group's name, in any letter case\n";
constexpr std::string_view kParamArgs =
    "  FILE      a C3D file\n"
    "  GROUP     a parameter group's name, in any letter case\n"
    "  PARAM     a parameter's name in that group; a missing one prints \"param not found\" and exits 3\n";
constexpr std::string_view kPointArgs =
    "  FILE      a C3D file\n"
    "  LABEL     a point label, in any letter case\n"
    "  --events  tags each frame with the valid stride event on it\n";
constexpr std::string_view kAnalogArgs =
    "  FILE      a C3D file\n"
    "  LABEL     an analog channel's label, in any letter case\n"
    "  --events  tags each frame with the valid stride event on it\n";

// Each row gives name, arguments, summary, details and function; the two DataReport rows differ in
// the refusal and writer they name.
const Command kCommands[] = {
    {"groups", "FILE", "the names of all parameter groups", kFileArg, WholeFileReport<app::WriteAllGroups>},
    {"all-params", "FILE", "every group with all its parameters and values", kFileArg,
     WholeFileReport<app::WriteAllGroupsAndAllParams>},
    {"group", "FILE GROUP", "one group with all its parameters", kGroupArgs, Group},
    {"param", "FILE GROUP PARAM", "one parameter of one group", kParamArgs, Param},
    {"labels", "FILE", "the numbered point labels", kFileArg, WholeFileReport<app::WritePointLabels>},
    {"points", "FILE LABEL [--events]", "X, Y, Z of one point label per frame", kPointArgs,
     DataReport<app::PointDataRefusal, app::WritePointData>},
    {"analog", "FILE LABEL [--events]", "every sample of one analog channel", kAnalogArgs,
     DataReport<app::AnalogDataRefusal, app::WriteAnalogData>},
    {"events", "FILE [--csv]", "event counts, the three event lists and the valid strides", kEventsArgs, Events},
};

}  // namespace

std::span<const Command> ListingCommands() { return kCommands; }

}  // namespace cli
