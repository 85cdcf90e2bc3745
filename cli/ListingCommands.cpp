// The parameter, label, frame data and event listings. A lookup that fails
// prints its text on stderr and leaves stdout empty, as the window leaves its
// output file untouched.
#include <cstdio>
#include <string>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/ParameterReports.h"
#include "cli/CliCommon.h"

namespace cli {

namespace {

constexpr std::string_view kEventsFlag = "--events";

int Refuse(const std::string& refusal, Io& io) {
    std::fprintf(io.err, "%s\n", refusal.c_str());
    return kExitLookupFailed;
}

template <void (*Write)(const c3d::modKelvane&, text::ReportSink&)>
int WholeFileReport(Args args, Io& io) {
    return RunFileReport(args, 0, io, [](const c3d::modKelvane& trial, Args, text::ReportSink& out, Io&) {
        Write(trial, out);
        return kExitOk;
    });
}

int Group(Args args, Io& io) {
    return RunFileReport(args, 1, io, [](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
        const app::GroupLookup lookup = app::LookUpGroup(trial, rest[0]);
        if (!lookup.Refusal.empty()) return Refuse(lookup.Refusal, streams);
        app::WriteMatchingGroupAndAllParams(trial, lookup, out);
        return kExitOk;
    });
}

int Param(Args args, Io& io) {
    return RunFileReport(args, 2, io, [](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
        const app::GroupLookup lookup = app::LookUpGroupAndParam(trial, rest[0], rest[1]);
        if (!lookup.Refusal.empty()) return Refuse(lookup.Refusal, streams);
        app::WriteMatchingGroupAndMatchingParam(lookup, out);
        return kExitOk;
    });
}

// FILE LABEL [--events]: the flag asks for the report with the stride events tagged.
template <std::string (*Refusal)(const c3d::modKelvane&, std::string_view),
          void (*Write)(const c3d::modKelvane&, std::string_view, bool, text::ReportSink&)>
int DataReport(Args args, Io& io) {
    const bool tagged = args.size() == 3 && args[2] == kEventsFlag;
    return RunFileReport(args.first(tagged ? 2 : args.size()), 1, io,
                         [tagged](const c3d::modKelvane& trial, Args rest, text::ReportSink& out, Io& streams) {
                             const std::string& label = rest[0];
                             if (const std::string refusal = Refusal(trial, label); !refusal.empty())
                                 return Refuse(refusal, streams);
                             Write(trial, label, tagged, out);
                             return kExitOk;
                         });
}

const Command kCommands[] = {
    {"groups", "FILE", WholeFileReport<app::WriteAllGroups>},
    {"all-params", "FILE", WholeFileReport<app::WriteAllGroupsAndAllParams>},
    {"group", "FILE GROUP", Group},
    {"param", "FILE GROUP PARAM", Param},
    {"labels", "FILE", WholeFileReport<app::WritePointLabels>},
    {"points", "FILE LABEL [--events]", DataReport<app::PointDataRefusal, app::WritePointData>},
    {"analog", "FILE LABEL [--events]", DataReport<app::AnalogDataRefusal, app::WriteAnalogData>},
    {"events", "FILE", WholeFileReport<app::WriteStrikeOffEvents>},
};

}  // namespace

std::span<const Command> ListingCommands() { return kCommands; }

}  // namespace cli
