/*
 * Works out the side and kind of an event from the text in its record, whichever naming habit the
 * record follows. ReadConvention settles general events first, then tries the rules from the
 * strictest to the loosest and takes the first that answers. Each rule splits the text its own way
 * and passes both halves through Sided, which refuses a reading with either half unknown, so that
 * the next rule gets its turn. The result also carries the rule that produced it.
 */
#include "c3d/events/WriterConventions.h"

#include <string>

#include "text/Strings.h"

namespace c3d {

namespace {

struct Named {
    std::string_view name;
    EventTypeCode type;
};

// Names are matched whole, so their order does not matter. The two-letter entries are the ones
// ShortName can reach, as it passes on exactly two characters.
constexpr Named kSynonyms[] = {
    {"FOOT STRIKE", EventTypeCode::FootStrike},
    {"FOOT CONTACT", EventTypeCode::FootStrike},
    {"HEEL STRIKE", EventTypeCode::FootStrike},
    {"INITIAL CONTACT", EventTypeCode::FootStrike},
    {"HS", EventTypeCode::FootStrike},
    {"FS", EventTypeCode::FootStrike},
    {"IC", EventTypeCode::FootStrike},
    {"FOOT OFF", EventTypeCode::FootOff},
    {"TOE OFF", EventTypeCode::FootOff},
    {"TO", EventTypeCode::FootOff},
    {"FO", EventTypeCode::FootOff},
};

// Expects upper case; callers convert the text first.
SideCode SideWord(std::string_view upper) {
    if (upper == "L" || upper == "LEFT") return SideCode::Left;
    if (upper == "R" || upper == "RIGHT") return SideCode::Right;
    return SideCode::None;
}

std::optional<ConventionReading> Sided(SideCode side, EventTypeCode type, std::string_view rule) {
    if (side == SideCode::None || type == EventTypeCode::Other) return std::nullopt;
    return ConventionReading{side, type, rule};
}

// The name the record gives its kind in: LABELS, or CONTEXTS when LABELS is blank.
std::string KindName(const EventRecord& r) { return text::NameKey(r.Label.empty() ? r.Context : r.Label); }

// A side in CONTEXTS, when the record names its kind in LABELS.
SideCode ContextSide(const EventRecord& r) {
    // With LABELS blank, CONTEXTS already serves as the kind's name and must not be read a second
    // time as a side.
    return r.Label.empty() ? SideCode::None : SideWord(text::NameKey(r.Context));
}

std::optional<ConventionReading> Published(const EventRecord& r) {
    const std::string context = text::Upper(r.Context);
    const std::string label = text::Upper(r.Label);
    const EventTypeCode type = label == "FOOT STRIKE" ? EventTypeCode::FootStrike
                               : label == "FOOT OFF"  ? EventTypeCode::FootOff
                                                      : EventTypeCode::Other;
    // A lone L or R is blanked to make this rule fail, so "L" beside "Foot Strike" is read by
    // SideWordAndSynonym and reported under that rule.
    return Sided(SideWord(context == "L" || context == "R" ? "" : context), type, kRulePublished);
}

// LHS, RTO, LFS, RFO, LIC ...: a side letter and a short synonym, no side elsewhere.
std::optional<ConventionReading> ShortName(const EventRecord& r) {
    const std::string name = KindName(r);
    // LHS splits into L and HS, a left foot strike. A side in CONTEXTS leaves the record to the
    // next rule.
    if (name.size() != 3 || ContextSide(r) != SideCode::None) return std::nullopt;
    return Sided(SideWord(name.substr(0, 1)), KindSynonym(name.substr(1)), kRuleShortName);
}

// "Left Heel Strike", "L_TO", "Foot Off-R", "Right:Toe Off", or a side in
// CONTEXTS beside a synonym in LABELS.
std::optional<ConventionReading> SideWordAndSynonym(const EventRecord& r) {
    const std::string name = KindName(r);
    const SideCode contextSide = ContextSide(r);
    // With the side already known, the label has to be a synonym as a whole and is not split.
    if (contextSide != SideCode::None) return Sided(contextSide, KindSynonym(name), kRuleSideWord);
    const std::size_t first = name.find_first_of(" _-:");
    const std::size_t last = name.find_last_of(" _-:");
    if (first == std::string::npos) return std::nullopt;
    // The side is tried in front of the first separator, then behind the last, so that kinds of
    // two words stay whole. LEFT HEEL STRIKE splits after LEFT; FOOT OFF-R fails at FOOT and then
    // splits before R.
    if (auto before = Sided(SideWord(name.substr(0, first)), KindSynonym(name.substr(first + 1)), kRuleSideWord))
        return before;
    return Sided(SideWord(name.substr(last + 1)), KindSynonym(name.substr(0, last)), kRuleSideWord);
}

}  // namespace

EventTypeCode KindSynonym(std::string_view name) {
    const std::string key = text::NameKey(name);
    for (const Named& s : kSynonyms)
        if (key == s.name) return s.type;
    return EventTypeCode::Other;
}

std::optional<ConventionReading> ReadConvention(const EventRecord& record) {
    // This has to come before the rules, since Sided never returns a reading without a side. The
    // caller can tell a recognised general event from nullopt, which means no rule understood the
    // record.
    if (record.Generic || text::NameKey(record.Context) == "GENERAL")
        return ConventionReading{SideCode::None, EventTypeCode::Other, kRuleGeneric};
    for (auto rule : {Published, ShortName, SideWordAndSynonym})
        if (auto reading = rule(record)) return reading;
    return std::nullopt;
}

}  // namespace c3d
