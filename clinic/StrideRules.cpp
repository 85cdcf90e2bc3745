#include "clinic/StrideRules.h"

#include "clinic/Labels.h"

namespace clinic {

namespace {

struct Window {
    double From = 0, To = 0;
};

// Every sample in the window is valid; with nonZero, at least one of them is not all zero too.
bool WindowHolds(const c3d::PointSeries& series, Window window, bool nonZero) {
    bool anyValue = false;
    for (const c3d::PointSample& s : series) {
        if (s.Time < window.From || s.Time > window.To) continue;
        if (!s.Valid()) return false;
        anyValue = anyValue || s.X != 0 || s.Y != 0 || s.Z != 0;
    }
    return anyValue || !nonZero;
}

}  // namespace

gait::StrideSet CountedStrides(const gait::clsGcdCalcs& calcs, std::string_view label) {
    const c3d::modKelvane& trial = calcs.Trial();
    gait::StrideSet set = gait::StrideSet::AllValid(trial);
    const c3d::C3dHeader& h = trial.Header();
    // A frame whose time lies within half a frame of the window's ends shapes the curve there.
    const double halfFrame = h.PointFrameRate > 0 ? 0.5 / static_cast<double>(h.PointFrameRate) : 0.0;
    const auto& valid = trial.Trial().Events.ValidStrides;
    for (const c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        const std::string sideLabel = LabelForSide(label, side);
        const c3d::PointSeries series = trial.GetPointSeriesByLabel(sideLabel);
        if (series.Empty()) continue;
        const bool kinetic = IsKinetic(PointLabelKind(trial, sideLabel).Quantity);
        std::vector<int> out;
        for (const gait::StrideChoice& choice : set.All()) {
            if (choice.Side != side) continue;
            const c3d::ValidStride& s = valid(static_cast<std::size_t>(choice.Index));
            const double end = kinetic ? s.SameFootOffTime : s.StopStrikeTime;
            if (!WindowHolds(series, {s.StartStrikeTime - halfFrame, end + halfFrame}, kinetic))
                out.push_back(choice.Index);
        }
        for (const int index : out)
            set.LeaveOut(index, kinetic ? gait::StrideReason::NoPlateContact : gait::StrideReason::MissingSamples);
    }
    return set;
}

}  // namespace clinic
