/*
 * Keeps one entry per valid stride, each with the reason it is in or out. AllValid fills the set
 * with every stride counted, LeaveOut then marks some as out without removing them, and the totals
 * are recounted from the entries on each call, so they cannot drift from the marks.
 */
#include "gait/StrideSet.h"

#include <algorithm>

namespace gait {

StrideSet StrideSet::AllValid(const c3d::modKelvane& trial) {
    StrideSet set;
    const c3d::TrialEvents& events = trial.Trial().Events;
    // Stops at whichever ends first, the stated count or the stored strides: a count of 5 with
    // entries 1 to 3 gives three choices.
    for (int i = 1; i <= events.ValidStrideCount && events.ValidStrides.Has(i); ++i) {
        const c3d::ValidStride& s = events.ValidStrides(static_cast<std::size_t>(i));
        set.strides_.push_back({i, s.Side, s.Number, StrideReason::Counted});
    }
    return set;
}

std::vector<StrideChoice> StrideSet::Counted() const {
    std::vector<StrideChoice> counted;
    std::copy_if(strides_.begin(), strides_.end(), std::back_inserter(counted),
                 [](const StrideChoice& s) { return s.Counts(); });
    return counted;
}

void StrideSet::LeaveOut(int index, StrideReason reason) {
    for (StrideChoice& s : strides_)
        if (s.Index == index && s.Counts()) s.Reason = reason;
}

int StrideSet::Total(c3d::SideCode side) const {
    return static_cast<int>(
        std::count_if(strides_.begin(), strides_.end(), [side](const StrideChoice& s) { return s.Side == side; }));
}

int StrideSet::With(c3d::SideCode side, StrideReason reason) const {
    return static_cast<int>(std::count_if(strides_.begin(), strides_.end(),
                                          [&](const StrideChoice& s) { return s.Side == side && s.Reason == reason; }));
}

}  // namespace gait
