#include "cli/EventOptions.h"

namespace cli {

const std::string_view kEventOptionsHelp =
    "  --events spec|any|found\n"
    "                the rule that gives the trial its gait events: spec, the EVENT group's Left/Right and\n"
    "                Foot Strike/Foot Off (the default); any, the conventions of every common writer\n"
    "                (short names such as LHS or RTO, side words and synonyms, minutes, header events);\n"
    "                found, proposals from the force plates (20 N) and the markers (Zeni's coordinate\n"
    "                method); the events report and table then say which rule gave each event\n"
    "  --markers LHEEL,RHEEL,LTOE,RTOE[,PELVIS...]\n"
    "                with --events found: the heel and toe markers, then the pelvis markers whose mean\n"
    "                stands for the sacrum (without them, the mean of the four foot markers)\n";

namespace {

constexpr std::string_view kCommandsWithEvents[] = {"events", "points", "analog", "measures", "normalized",
                                                    "gcd",    "csv",    "plot",   "report"};

}  // namespace

bool UsesEvents(std::string_view command) {
    for (std::string_view name : kCommandsWithEvents)
        if (name == command) return true;
    return false;
}

bool TakeEventOptions(std::string_view command, std::vector<std::string>& args, Io& io) {
    if (!UsesEvents(command)) return true;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--events" && hasValue && c3d::EventMethodNamed(args[i + 1])) {
            io.events.Method = *c3d::EventMethodNamed(args[++i]);
            io.eventsChosen = true;
        } else if (args[i] == "--markers") {
            if (!hasValue) return false;
            const auto markers = c3d::MarkerListNamed(args[++i]);
            if (!markers) return false;
            io.events.Markers = *markers;
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace cli
