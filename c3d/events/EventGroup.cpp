/*
 * Reads the EVENT group strictly, by the published names alone. Each column's context, label and
 * seconds are looked up by the same index, classified and held inside the walk, then listed in
 * column order. One unreadable column blanks the whole result, so callers get either all USED
 * columns or none.
 */
#include "c3d/events/EventGroup.h"

#include <optional>
#include <vector>

#include "c3d/events/Strides.h"
#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

namespace {

// Side and type of one column's context and label, upper-cased.
GaitEvent Classify(const std::string& context, const std::string& label) {
    // Other texts leave the defaults of GaitEvent in place; they do not make the column
    // unreadable.
    GaitEvent e;
    if (context == "LEFT") e.Side = SideCode::Left;
    if (context == "RIGHT") e.Side = SideCode::Right;
    if (label == "FOOT STRIKE") e.Type = EventTypeCode::FootStrike;
    if (label == "FOOT OFF") e.Type = EventTypeCode::FootOff;
    return e;
}

// Row 2 (seconds) of column i of TIMES, or nothing when TIMES has no such value.
std::optional<float> EventSeconds(const ParamRecord& times, int i) {
    if (times.DataType != kTypeReal || times.Dimension(1) < 2) return std::nullopt;
    const long at = times.FlatIndex({2, i});
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (at < 0 || static_cast<std::size_t>(at) >= times.RealValues.size()) return std::nullopt;
    return times.RealValues[static_cast<std::size_t>(at)];
}

}  // namespace

TrialEvents ReadEventGroup(const modKelvane& trial) {
    const GroupAndParam used = trial.FindParameter("EVENT", "USED");
    const int16_t* totalCount = used.Found() ? used.Param.IntAt(1) : nullptr;
    if (!totalCount || *totalCount == 0) return {};
    const GroupAndParam contexts = trial.FindParameter("EVENT", "CONTEXTS");
    const GroupAndParam labels = trial.FindParameter("EVENT", "LABELS");
    const GroupAndParam times = trial.FindParameter("EVENT", "TIMES");
    const C3dHeader& h = trial.Header();
    std::vector<GaitEvent> events;
    for (int i = 1; i <= *totalCount; ++i) {
        const auto context = contexts.Found() ? contexts.Param.CharAt(i) : std::nullopt;
        const auto label = labels.Found() ? labels.Param.CharAt(i) : std::nullopt;
        const std::optional<float> seconds = times.Found() ? EventSeconds(times.Param, i) : std::nullopt;
        // If the third of five columns has no time, the two already read are dropped as well.
        if (!context || !label || !seconds) return {};
        GaitEvent e = Classify(text::Upper(*context), text::Upper(*label));
        e.Time = HoldInsideWalk(*seconds, h.WalkStartTime, h.WalkEndTime);
        events.push_back(e);
    }
    return ListEvents(*totalCount, events);
}

}  // namespace c3d
