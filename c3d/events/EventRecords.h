#pragma once
// Events as their writers stored them, before any rule reads a side or a kind
// into them: the columns of the EVENT group, read leniently (a missing
// CONTEXTS or LABELS column is blank, TIMES may be 2 x n or 2n minute/second
// pairs), and the header block's event slots.
#include <string>
#include <vector>

#include "c3d/C3dRecords.h"

namespace c3d {

class modKelvane;

struct EventRecord {
    std::string Where;    // "EVENT column 3", "header event 2": how the events report names it
    std::string Context;  // as stored, trimmed
    std::string Label;
    float Seconds = 0;     // 60 x minutes + seconds, as the format defines the pair
    bool Generic = false;  // GENERIC_FLAGS 1
    bool Timed = true;     // TIMES holds the record's time
};

// The EVENT group's first USED columns; none without USED or TIMES.
std::vector<EventRecord> ReadEventGroupRecords(const modKelvane& trial);
// The header's first TimedEventsCount event slots (at most 18), labels of four characters.
std::vector<EventRecord> ReadHeaderEventRecords(const C3dHeader& header);

}  // namespace c3d
