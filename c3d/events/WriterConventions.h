#pragma once
// How real writers name their events, each convention a small rule that
// reads one record's side and kind. The stride windows and their tolerances
// stay those of every other rule; only the reading differs.
#include <optional>
#include <string_view>

#include "c3d/C3dRecords.h"
#include "c3d/events/EventRecords.h"

namespace c3d {

struct ConventionReading {
    SideCode Side = SideCode::None;
    EventTypeCode Type = EventTypeCode::Other;
    std::string_view Rule;  // the rule that read it, as the events report names it
};

inline constexpr std::string_view kRuleGeneric = "generic events";
inline constexpr std::string_view kRulePublished = "Left/Right with Foot Strike/Foot Off";
inline constexpr std::string_view kRuleShortName = "short names";
inline constexpr std::string_view kRuleSideWord = "side words and synonyms";
inline constexpr std::string_view kRuleHeader = "header events";

// The first rule that reads the record: generic events (GENERIC_FLAGS 1 or
// context General) are understood as neither strike nor off; then the
// published words; a short name (LHS, RTO, ...) in LABELS, or in CONTEXTS
// with LABELS blank; a side word before or after a kind's synonym. Nothing
// when no rule reads a sided strike or off from it.
std::optional<ConventionReading> ReadConvention(const EventRecord& record);

// A kind's synonym, any letter case: Foot Strike, Foot Contact, Heel Strike,
// Initial Contact, HS, FS, IC strike; Foot Off, Toe Off, TO, FO off.
EventTypeCode KindSynonym(std::string_view name);

}  // namespace c3d
