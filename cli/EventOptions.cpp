/*
 * Takes the choice of event rule and markers out of a command's arguments and keeps it in io,
 * where the code that opens trials finds it later. TakeEventOptions has to run before the command
 * reads its own arguments, since it removes the words it understands and leaves the others in
 * their order. The events table has its own path: IsEventsTableRequest recognises the call, then
 * RunEventsTable writes the rows of one trial.
 */
#include "cli/EventOptions.h"

#include "app/reports/CsvTables.h"
#include "platform/ProgramIo.h"

namespace cli {

const std::string_view kEventOptionsHelp =
    "  --events standard|any|found\n"
    "                the rule that gives the trial its gait events: standard, the EVENT group's Left/Right\n"
    "                and Foot Strike/Foot Off (the default); any, the conventions of every common writer\n"
    "                (short names such as LHS or RTO, side words and synonyms, minutes, header events);\n"
    "                found, proposals from the force plates (20 N) and the markers (Zeni's coordinate\n"
    "                method); the events report and table then say which rule gave each event\n"
    "  --markers LHEEL,RHEEL,LTOE,RTOE[,PELVIS...]\n"
    "                with --events found: the heel and toe markers, then the pelvis markers whose mean\n"
    "                stands for the sacrum (without them, the mean of the four foot markers)\n"
    "  --csv         events only: the events as the csv events table (with the source of each event when a\n"
    "                rule is chosen), for a lab to review\n";

namespace {

constexpr std::string_view kCommandsWithEvents[] = {"events", "points", "analog", "measures", "normalized", "gcd",
                                                    "norms",  "gps",    "csv",    "plot",     "report"};

}  // namespace

bool UsesEvents(std::string_view command) {
    for (std::string_view name : kCommandsWithEvents)
        if (name == command) return true;
    return false;
}

bool TakeEventOptions(std::string_view command, std::vector<std::string>& args, Io& io) {
    // Other commands keep their arguments untouched, so an --events or --markers given to them is
    // theirs to judge.
    if (!UsesEvents(command)) return true;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // The pair is taken when the next word names a method: "--events any" sets the method and
        // drops both words, while "points F L --events" has no next word and goes to rest.
        if (args[i] == "--events" && hasValue && c3d::EventMethodNamed(args[i + 1])) {
            io.events.Method = *c3d::EventMethodNamed(args[++i]);
            io.eventsChosen = true;
        } else if (args[i] == "--markers") {
            if (!hasValue) return UsageError(io, "--markers needs a value") == kExitOk;
            const auto markers = c3d::MarkerListNamed(platform::NameArgument(args[++i]));
            if (!markers)
                return UsageError(io, "--markers takes LHEEL,RHEEL,LTOE,RTOE[,PELVIS...], not '" + args[i] + "'") ==
                       kExitOk;
            io.events.Markers = *markers;
        } else {
            rest.push_back(args[i]);
        }
    }
    // args changes here at the end, so a usage error above leaves it whole, though io may already
    // hold an earlier option's value.
    args = std::move(rest);
    return true;
}

bool IsEventsTableRequest(std::string_view command, Args args) {
    return command == "events" && args.size() == 2 && args[1] == "--csv";
}

// A trial whose events could not be found says why, with status 3.
int RunEventsTable(Args args, Io& io) {
    return RunFileReport(args.first(1), 0, io,
                         [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io& streams) {
                             out.WritePiece(app::CsvEventsHeader(trial));
                             app::WriteCsvEventRows(trial.Trial().OpenC3dFileSpec, trial, out);
                             // The header and the rows are out before the refusal is looked at, so
                             // a refused trial still gives a table on stdout.
                             const std::string& refusal = trial.Trial().Origin.Refusal;
                             if (refusal.empty()) return kExitOk;
                             ReportFileError(trial.Trial().OpenC3dFileSpec, refusal, streams);
                             return kExitLookupFailed;
                         });
}

}  // namespace cli
