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
