// The trial's gait events, the names of their codes, and the frame on which each stride event falls.
// Nothing here fails the open: a group that cannot be read leaves the trial
// without events.
#include <cmath>
#include <string>
#include <utility>

#include "c3d/events/EventGroup.h"
#include "c3d/modKelvane.h"

namespace c3d {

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

void modKelvane::DetectGaitEvents() { SetEvents(FinishEvents(ReadEventGroup(*this), state_.Header.TimeBetweenFrames)); }

void modKelvane::SetEvents(TrialEvents finished, EventOrigin origin) {
    state_.Events = std::move(finished);
    state_.Origin = std::move(origin);
    BuildFrameEventList();
}

int32_t modKelvane::FrameAtTime(float time) const {
    const C3dHeader& h = state_.Header;
    const auto q = static_cast<float>(static_cast<double>(time) / static_cast<double>(h.TimeBetweenFrames));
    if (!std::isfinite(q) || !(std::fabs(q) < 1e9f)) return 0;
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(q)) + 1 - h.FirstPointFrameNumber + 1);
}

void modKelvane::BuildFrameEventList() {
    state_.FrameEvents.Clear();
    // Stride event times lie inside the walk; a frame that cannot be named is
    // left at 0, which tags no frame.
    for (const GaitEvent& e : state_.Events.StrideEvents)
        state_.FrameEvents.Push(FrameEventTag{FrameAtTime(e.Time), e.Side, e.Type});
}

}  // namespace c3d
