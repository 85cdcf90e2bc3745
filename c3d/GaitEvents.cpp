// Gait events of the EVENT group, the valid strides of each foot, and the
// frame on which each stride event falls. Nothing here fails the open: a
// group that cannot be read leaves the trial without events.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

namespace {

struct EventColumns {
    GroupAndParam contexts;
    GroupAndParam labels;
    GroupAndParam times;
};

// Side and type of one column's context and label, upper-cased.
GaitEvent Classify(const std::string& context, const std::string& label) {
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
    if (at < 0 || static_cast<std::size_t>(at) >= times.RealValues.size()) return std::nullopt;
    return times.RealValues[static_cast<std::size_t>(at)];
}

// The three event lists in column order, or nothing when a column cannot be read.
std::optional<TrialEvents> ReadEventColumns(const EventColumns& columns, int32_t totalCount, float walkStart,
                                            float walkEnd) {
    TrialEvents events;
    events.TotalCount = totalCount;
    for (int i = 1; i <= totalCount; ++i) {
        const auto context = columns.contexts.Found() ? columns.contexts.Param.CharAt(i) : std::nullopt;
        const auto label = columns.labels.Found() ? columns.labels.Param.CharAt(i) : std::nullopt;
        const std::optional<float> seconds =
            columns.times.Found() ? EventSeconds(columns.times.Param, i) : std::nullopt;
        if (!context || !label || !seconds) return std::nullopt;
        GaitEvent e = Classify(text::Upper(*context), text::Upper(*label));
        // Every event time is held inside the walk.
        float t = *seconds;
        if (t < 0) t = 0;
        if (t < walkStart) t = walkStart;
        if (t > walkEnd) t = walkEnd;
        e.Time = t;
        if (e.Side == SideCode::None)
            events.NonSidedEvents.Push(e);
        else if (e.Type == EventTypeCode::Other)
            events.SidedGeneralEvents.Push(e);
        else
            events.SidedStrikeOffEvents.Push(e);
    }
    events.SidedStrikeOffCount = events.SidedStrikeOffEvents.Count();
    events.SidedGeneralCount = events.SidedGeneralEvents.Count();
    events.NonSidedCount = events.NonSidedEvents.Count();
    return events;
}

// Strictly more than 0.8 frame after the previous event, each side of the
// comparison rounded to single precision.
bool FarEnoughAfter(const GaitEvent& earlier, const GaitEvent& later, float tolerance) {
    const auto gap = static_cast<float>(static_cast<double>(later.Time) - static_cast<double>(earlier.Time));
    return gap > tolerance;
}

// E(i) .. E(i+4): strike, opposite off, opposite strike, same off, same strike.
bool IsValidStride(const OneBased<GaitEvent>& e, int i, float tolerance) {
    struct Step {
        EventTypeCode type;
        bool sameSide;
    };
    static constexpr Step kPattern[] = {{EventTypeCode::FootOff, false},
                                        {EventTypeCode::FootStrike, false},
                                        {EventTypeCode::FootOff, true},
                                        {EventTypeCode::FootStrike, true}};
    const SideCode side = e(i).Side;
    if (e(i).Type != EventTypeCode::FootStrike) return false;
    for (int k = 1; k <= 4; ++k) {
        const GaitEvent& event = e(i + k);
        const Step& step = kPattern[k - 1];
        if (event.Type != step.type || (event.Side == side) != step.sameSide) return false;
        if (!FarEnoughAfter(e(i + k - 1), event, tolerance)) return false;
    }
    return true;
}

void FindValidStrides(TrialEvents& events, float timeBetweenFrames) {
    const OneBased<GaitEvent>& e = events.SidedStrikeOffEvents;
    const auto tolerance = static_cast<float>(static_cast<double>(timeBetweenFrames) * 0.8);
    int32_t counters[3] = {0, 0, 0};  // per side code
    for (int i = 1; i + 4 <= e.Count(); ++i) {
        if (!IsValidStride(e, i, tolerance)) continue;
        ValidStride s;
        s.Side = e(i).Side;
        s.Number = ++counters[static_cast<int>(s.Side)];
        s.StartStrikeTime = e(i).Time;
        s.OppositeFootOffTime = e(i + 1).Time;
        s.OppositeFootStrikeTime = e(i + 2).Time;
        s.SameFootOffTime = e(i + 3).Time;
        s.StopStrikeTime = e(i + 4).Time;
        events.ValidStrides.Push(s);
    }
    events.ValidStrideCount = events.ValidStrides.Count();
}

bool SameEvent(const GaitEvent& a, const GaitEvent& b) {
    return a.Side == b.Side && a.Type == b.Type && a.Time == b.Time;
}

void ListStrideEvents(TrialEvents& events) {
    OneBased<GaitEvent>& list = events.StrideEvents;
    for (const ValidStride& s : events.ValidStrides) {
        const SideCode other = OppositeSide(s.Side);
        list.Push({s.Side, EventTypeCode::FootStrike, s.StartStrikeTime});
        list.Push({other, EventTypeCode::FootOff, s.OppositeFootOffTime});
        list.Push({other, EventTypeCode::FootStrike, s.OppositeFootStrikeTime});
        list.Push({s.Side, EventTypeCode::FootOff, s.SameFootOffTime});
        list.Push({s.Side, EventTypeCode::FootStrike, s.StopStrikeTime});
    }
    // A repeat of entry k removes entry k + 1, not the repeat itself; with the
    // strides in time order this leaves each event once, in time order.
    int count = list.Count();
    for (int k = 1; k < count;) {
        bool repeated = false;
        for (int j = k + 1; j <= count && !repeated; ++j) repeated = SameEvent(list(k), list(j));
        if (repeated) {
            list.EraseAt(static_cast<std::size_t>(k + 1));
            --count;
        } else {
            ++k;
        }
    }
    events.StrideEventCount = count;
}

}  // namespace

void SortEventsByTime(int count, OneBased<GaitEvent>& events) {
    const int n = std::min(count, events.Count());
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (events(i).Time > events(j).Time) std::swap(events(i), events(j));
}

std::string SideName(SideCode side) {
    switch (side) {
        case SideCode::Left: return "Left";
        case SideCode::Right: return "Right";
        default: return "None";
    }
}

std::string EventTypeName(EventTypeCode type) {
    switch (type) {
        case EventTypeCode::FootStrike: return "Foot Strike";
        case EventTypeCode::FootOff: return "Foot Off";
        default: return "Other";
    }
}

SideCode OppositeSide(SideCode side) {
    switch (side) {
        case SideCode::Left: return SideCode::Right;
        case SideCode::Right: return SideCode::Left;
        default: return SideCode::None;
    }
}

void modKelvane::DetectGaitEvents() {
    state_.Events = TrialEvents{};
    const C3dHeader& h = state_.Header;
    const GroupAndParam used = FindParameter("EVENT", "USED");
    const int16_t* totalCount = used.Found() ? used.Param.IntAt(1) : nullptr;
    if (!totalCount || *totalCount == 0) return;
    const EventColumns columns{FindParameter("EVENT", "CONTEXTS"), FindParameter("EVENT", "LABELS"),
                               FindParameter("EVENT", "TIMES")};
    std::optional<TrialEvents> events = ReadEventColumns(columns, *totalCount, h.WalkStartTime, h.WalkEndTime);
    if (!events) return;
    SortEventsByTime(events->SidedStrikeOffCount, events->SidedStrikeOffEvents);
    SortEventsByTime(events->SidedGeneralCount, events->SidedGeneralEvents);
    SortEventsByTime(events->NonSidedCount, events->NonSidedEvents);
    FindValidStrides(*events, h.TimeBetweenFrames);
    ListStrideEvents(*events);
    state_.Events = std::move(*events);
}

void modKelvane::BuildFrameEventList() {
    const C3dHeader& h = state_.Header;
    state_.FrameEvents.Clear();
    for (const GaitEvent& e : state_.Events.StrideEvents) {
        const auto q = static_cast<float>(static_cast<double>(e.Time) / static_cast<double>(h.TimeBetweenFrames));
        // Stride event times lie inside the walk; a frame that cannot be
        // named is left at 0, which tags no frame.
        FrameEventTag tag{0, e.Side, e.Type};
        if (std::isfinite(q) && std::fabs(q) < 1e9f)
            tag.Frame = static_cast<int32_t>(RoundHalfEven(static_cast<double>(q)) + 1 - h.FirstPointFrameNumber + 1);
        state_.FrameEvents.Push(tag);
    }
}

}  // namespace c3d
