/*
 * Replaces a trial's events by one of three rules and records where they came from.
 * ApplyEventChoice branches on the method: the EVENT group is read again and set without an
 * origin, while the other two rules collect events paired with a source text and pass them through
 * Hand. Hand is the one place where those pairs are split into the event list and the origin's
 * Sources. The walk times and the time between frames are taken from the trial's header, so they
 * must be set before a rule is applied.
 */
#include "c3d/events/EventChoice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "c3d/events/EventGroup.h"
#include "c3d/events/EventRecords.h"
#include "c3d/events/FoundEvents.h"
#include "c3d/events/Strides.h"
#include "c3d/events/WriterConventions.h"
#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

// The same three words are compared in EventMethodNamed; a change to one needs the other.
const std::string_view kEventMethodWords = "standard|any|found";

namespace {

// A plate's event stands in for the markers' event of the same foot and kind this close to it.
constexpr float kPlateReplacesMarkersSeconds = 0.15f;

struct Sourced {
    GaitEvent event;
    std::string source;
};

// The rule's events finished and handed to the trial.
void Hand(modKelvane& trial, int32_t records, const std::vector<Sourced>& events, EventOrigin origin) {
    // The count of records may exceed the events, since a record without a time is counted but
    // gives no event. EventOrigin::SourceOf compares times exactly, so Sources takes each event
    // with the very time that goes into the list.
    std::vector<GaitEvent> triples;
    for (const Sourced& s : events) {
        triples.push_back(s.event);
        origin.Sources.emplace_back(s.event, s.source);
    }
    trial.SetEvents(FinishEvents(ListEvents(records, triples), trial.Header().TimeBetweenFrames), std::move(origin));
}

bool IsStrikeOrOff(const GaitEvent& e) { return e.Side != SideCode::None && e.Type != EventTypeCode::Other; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The records read by the writers' conventions; a record no rule reads keeps
// the side its context names and no kind, and is listed.
void ReadRecords(const std::vector<EventRecord>& records, bool header, const C3dHeader& h, std::vector<Sourced>& out,
                 std::vector<std::string>& notUnderstood) {
    for (const EventRecord& r : records) {
        // A record without a time is not tried against the conventions: it gives no event and is
        // only listed.
        const std::optional<ConventionReading> reading = r.Timed ? ReadConvention(r) : std::nullopt;
        GaitEvent e;
        e.Time = HoldInsideWalk(r.Seconds, h.WalkStartTime, h.WalkEndTime);
        if (reading) {
            e.Side = reading->Side;
            e.Type = reading->Type;
            // Header records are credited to the header rule, whichever convention read them.
            out.push_back({e, std::string(header ? kRuleHeader : reading->Rule)});
            continue;
        }
        const std::string context = text::NameKey(r.Context);
        if (context == "LEFT") e.Side = SideCode::Left;
        if (context == "RIGHT") e.Side = SideCode::Right;
        // The event stays in the list although its kind is unknown, so its time is not lost.
        // ApplyAnyWriter leaves it out of the counts by this exact text.
        if (r.Timed) out.push_back({e, "not understood"});
        notUnderstood.push_back(r.Where + ": context " + Quoted(r.Context) + ", label " + Quoted(r.Label) +
                                (r.Timed ? "" : ", no time"));
    }
}

void ApplyAnyWriter(modKelvane& trial) {
    const C3dHeader& h = trial.Header();
    std::vector<Sourced> events;
    EventOrigin origin;
    std::vector<EventRecord> records = ReadEventGroupRecords(trial);
    ReadRecords(records, false, h, events, origin.NotUnderstood);
    // The header's slots are a fallback, read when the EVENT group gave no strike or off with a
    // side. What the group did give is kept, and both sets count as records.
    const bool anySided =
        std::any_of(events.begin(), events.end(), [](const Sourced& s) { return IsStrikeOrOff(s.event); });
    if (!anySided) {
        const std::vector<EventRecord> header = ReadHeaderEventRecords(h);
        ReadRecords(header, true, h, events, origin.NotUnderstood);
        records.insert(records.end(), header.begin(), header.end());
    }
    // The map sorts the rules by name, so the summary lists them in a fixed order.
    std::map<std::string, int> byRule;
    for (const Sourced& s : events)
        if (s.source != "not understood") ++byRule[s.source];
    std::string rules;
    for (const auto& [rule, count] : byRule) rules += (rules.empty() ? "" : ", ") + rule + " " + std::to_string(count);
    int understood = 0;
    for (const auto& [rule, count] : byRule) understood += count;
    // With five records of which one was not understood, this reads "4 of 5 records" and ends in a
    // colon, ready for the lines of NotUnderstood.
    origin.Summary = "Events by the writers' conventions: " + std::to_string(understood) + " of " +
                     std::to_string(records.size()) + " records" + (rules.empty() ? "" : " (" + rules + ")") +
                     (origin.NotUnderstood.empty() ? "" : "; no rule understood:");
    Hand(trial, static_cast<int32_t>(records.size()), events, std::move(origin));
}

void ApplyFound(modKelvane& trial, const EventChoice& choice) {
    const std::optional<FootMarkers> markers = ChooseFootMarkers(trial, choice.Markers);
    std::vector<Sourced> events;
    // Plates are read first because the marker events are checked against them below.
    const std::vector<FoundEvent> plates = EventsFromPlates(trial, markers, choice.PlateThresholdNewtons);
    if (markers) {
        const MarkerOffsets offsets =
            choice.MarkerOffsets ? MeasuredMarkerOffsets(!markers->Pelvis.empty()) : MarkerOffsets{};
        for (const FoundEvent& m : EventsFromMarkers(trial, *markers, offsets)) {
            // Side and kind must match as well as time: a plate's left strike at 1.20 s drops the
            // markers' left strike at 1.30 s, but not one at 1.40 s or a right strike.
            const bool onPlate = std::any_of(plates.begin(), plates.end(), [&](const FoundEvent& p) {
                return p.Event.Side == m.Event.Side && p.Event.Type == m.Event.Type &&
                       std::fabs(p.Event.Time - m.Event.Time) <= kPlateReplacesMarkersSeconds;
            });
            if (!onPlate) events.push_back({m.Event, m.Source});
        }
    }
    for (const FoundEvent& p : plates) events.push_back({p.Event, p.Source});
    EventOrigin origin;
    origin.Found = true;
    const bool fromPlates = !plates.empty();
    // Every plate event is in the list, so a longer list means at least one marker event was kept.
    // If the plates replaced them all, the text names force plates alone.
    const bool fromMarkers = events.size() > plates.size();
    const std::string from = fromPlates && fromMarkers ? "markers and force plates"
                             : fromPlates              ? "force plates"
                                                       : "markers";
    // Finding nothing still sets a Summary, which makes EventOrigin::Given true, and still hands
    // the empty list to the trial.
    if (events.empty()) {
        origin.Refusal = markers ? "no foot strike or foot off could be found from the markers"
                                 : "the trial has no heel and toe markers of both feet to find events from";
        origin.Summary = "No events found: " + origin.Refusal + ".";
    } else {
        origin.Note = "events found from " + from;
        origin.Summary = "Events found from " + from + ": " + std::to_string(events.size()) +
                         " proposals to review (none is stored in the file).";
    }
    Hand(trial, static_cast<int32_t>(events.size()), events, std::move(origin));
}

}  // namespace

// The match is exact and minds case: "Any" gives nothing.
std::optional<EventMethod> EventMethodNamed(std::string_view word) {
    if (word == "standard") return EventMethod::EventGroup;
    if (word == "any") return EventMethod::AnyWriter;
    if (word == "found") return EventMethod::Found;
    return std::nullopt;
}

std::optional<std::vector<std::string>> MarkerListNamed(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound includes the list's size, so an empty list or a trailing comma yields an empty
    // last name and is refused. For "a,b,c,d" start runs 0, 2, 4, 6 and ends the loop at 8.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string name = text::Trim(list.substr(start, comma - start));
        if (name.empty()) return std::nullopt;
        names.push_back(std::move(name));
        start = comma + 1;
    }
    // The first four are the heels and toes, which the method cannot do without; pelvis names are
    // optional here.
    if (names.size() < 4) return std::nullopt;
    return names;
}

void ApplyEventChoice(modKelvane& trial, const EventChoice& choice) {
    switch (choice.Method) {
        case EventMethod::EventGroup:
            return trial.SetEvents(FinishEvents(ReadEventGroup(trial), trial.Header().TimeBetweenFrames));
        case EventMethod::AnyWriter: return ApplyAnyWriter(trial);
        case EventMethod::Found: return ApplyFound(trial, choice);
    }
}

}  // namespace c3d
