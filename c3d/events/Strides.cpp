/*
 * Turns loose gait events into sorted lists, valid strides and the events those strides share.
 * ListEvents sorts the records by kind and sets the counts, and FinishEvents then orders each list
 * by time, searches the sided strikes and offs for strides and expands the strides back into
 * distinct events. The search compares neighbouring entries only, so it depends on the ordering
 * done before it. The time helpers keep computed times and step counts within range before they
 * are narrowed to smaller types. No state is kept between calls.
 */
#include "c3d/events/Strides.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace c3d {

namespace {

// Strictly more than 0.8 frame after the previous event, each side of the
// comparison rounded to single precision.
bool FarEnoughAfter(const GaitEvent& earlier, const GaitEvent& later, float tolerance) {
    const auto gap = static_cast<float>(static_cast<double>(later.Time) - static_cast<double>(earlier.Time));
    return gap > tolerance;
}

// E(i) .. E(i+4): strike, opposite off, opposite strike, same off, same strike.
bool IsValidStride(const OneBased<GaitEvent>& e, int i, float tolerance) {
    // The side is stored relative to the opening strike, so one pattern serves strides of both
    // feet. The caller must make sure that entry i + 4 exists.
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
        // The gap is measured from the preceding event, not from the opening strike, so two events
        // on the same frame break the stride wherever they fall.
        if (!FarEnoughAfter(e(i + k - 1), event, tolerance)) return false;
    }
    return true;
}

// Times are compared exactly. That works because strides carry unchanged copies of the event
// times, so a shared event has the same value in both strides.
bool SameEvent(const GaitEvent& a, const GaitEvent& b) {
    return a.Side == b.Side && a.Type == b.Type && a.Time == b.Time;
}

}  // namespace

void SortEventsByTime(int count, OneBased<GaitEvent>& events) {
    // A count larger than the list is cut to its length. Times 2a, 2b, 1 show how ties can turn
    // round: the first pass swaps 2a with 1 and leaves 1, 2b, 2a.
    const int n = std::min(count, events.Count());
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (events(i).Time > events(j).Time) std::swap(events(i), events(j));
}

SideCode OppositeSide(SideCode side) {
    switch (side) {
        case SideCode::Left: return SideCode::Right;
        case SideCode::Right: return SideCode::Left;
        default: return SideCode::None;
    }
}

float HoldInsideWalk(float seconds, float walkStart, float walkEnd) {
    float t = seconds;
    if (t < 0) t = 0;
    if (t < walkStart) t = walkStart;
    // The end is applied last, so it wins if the walk's end lies before its start.
    if (t > walkEnd) t = walkEnd;
    return t;
}

float HoldInsideWalk(double seconds, float walkStart, float walkEnd) {
    const double lowest = std::max(0.0, static_cast<double>(walkStart));
    // Written as a negation so that NaN also lands on the start. The nested call goes to the
    // single precision overload, which lifts a negative start to 0.
    if (!(seconds > lowest)) return HoldInsideWalk(walkStart, walkStart, walkEnd);
    if (seconds > static_cast<double>(walkEnd)) return HoldInsideWalk(walkEnd, walkStart, walkEnd);
    return HoldInsideWalk(static_cast<float>(seconds), walkStart, walkEnd);
}

std::size_t StepsIn(double seconds, double stepSeconds, std::size_t most) {
    const double steps = seconds / stepSeconds;
    // Catches NaN as well as negative ratios, neither of which could be turned into an unsigned
    // count.
    if (!(steps >= 0)) return 0;
    // The limit is tested before rounding, since lround cannot represent an infinite or huge
    // ratio. The count is rounded to the nearest: 0.5 s in steps of 0.04 s is 12.5 and gives 13.
    return steps >= static_cast<double>(most) ? most : static_cast<std::size_t>(std::lround(steps));
}

TrialEvents ListEvents(int32_t totalCount, const std::vector<GaitEvent>& events) {
    TrialEvents listed;
    listed.TotalCount = totalCount;
    for (const GaitEvent& e : events) {
        // The side is tested first, so a strike or off without a side goes with the unsided events
        // and cannot enter the stride search.
        if (e.Side == SideCode::None)
            listed.NonSidedEvents.Push(e);
        else if (e.Type == EventTypeCode::Other)
            listed.SidedGeneralEvents.Push(e);
        else
            listed.SidedStrikeOffEvents.Push(e);
    }
    listed.SidedStrikeOffCount = listed.SidedStrikeOffEvents.Count();
    listed.SidedGeneralCount = listed.SidedGeneralEvents.Count();
    listed.NonSidedCount = listed.NonSidedEvents.Count();
    return listed;
}

OneBased<ValidStride> FindValidStrides(const OneBased<GaitEvent>& e, float timeBetweenFrames) {
    // At 0.01 s per frame the tolerance is 0.008 s: events one frame apart pass, events on the
    // same frame do not.
    const auto tolerance = static_cast<float>(static_cast<double>(timeBetweenFrames) * 0.8);
    OneBased<ValidStride> strides;
    int32_t counters[3] = {0, 0, 0};  // per side code
    // The start moves by one event, not by a whole stride, because strides of the two feet
    // overlap. Seven alternating events from a left strike to a right strike hold a left stride at
    // 1 and a right stride at 3.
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
        strides.Push(s);
    }
    return strides;
}

OneBased<GaitEvent> ListStrideEvents(const OneBased<ValidStride>& strides) {
    OneBased<GaitEvent> list;
    for (const ValidStride& s : strides) {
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
    // Overlapping strides give A B C D E C D E F G. At C the loop erases D, then E, then the
    // second C, leaving A B C D E F G. So k must stay where it is after an erase, until its entry
    // has no repeat left.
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
    return list;
}

TrialEvents FinishEvents(TrialEvents listed, float timeBetweenFrames) {
    TrialEvents& e = listed;
    // Sorting uses the stored counts, so they must be set beforehand, as ListEvents does; a count
    // of 0 would leave its list unsorted.
    SortEventsByTime(e.SidedStrikeOffCount, e.SidedStrikeOffEvents);
    SortEventsByTime(e.SidedGeneralCount, e.SidedGeneralEvents);
    SortEventsByTime(e.NonSidedCount, e.NonSidedEvents);
    e.ValidStrides = FindValidStrides(e.SidedStrikeOffEvents, timeBetweenFrames);
    e.ValidStrideCount = e.ValidStrides.Count();
    e.StrideEvents = ListStrideEvents(e.ValidStrides);
    e.StrideEventCount = e.StrideEvents.Count();
    return listed;
}

}  // namespace c3d
