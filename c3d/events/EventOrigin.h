#pragma once
// Where a trial's events came from when a rule other than the open's own
// reading of the EVENT group gave them: what the events report and the event
// table add. Blank after every open.
#include <string>
#include <utility>
#include <vector>

#include "c3d/C3dRecords.h"

namespace c3d {

struct EventOrigin {
    // The line the events report adds; "" when the open's own reading gave the events.
    std::string Summary;
    // The records no rule understood, one line each.
    std::vector<std::string> NotUnderstood;
    // Each event with what gave it ("short names", "markers", "force plate 1").
    std::vector<std::pair<GaitEvent, std::string>> Sources;
    // Found from the trial's data rather than stored by its writer: proposals to review.
    bool Found = false;
    // What pictures of found events say of them: "events found from markers", "" for stored events.
    std::string Note;
    // Why nothing could be found, when nothing was.
    std::string Refusal;

    bool Given() const { return !Summary.empty(); }
    // The source of an event of the lists, or "" when none is known.
    std::string SourceOf(const GaitEvent& e) const {
        for (const auto& [event, source] : Sources)
            if (event.Side == e.Side && event.Type == e.Type && event.Time == e.Time) return source;
        return "";
    }
};

}  // namespace c3d
