#include "gait/TrialSplines.h"

#include "text/Strings.h"

namespace gait {

int TrialSplines::PointIndex(std::string_view label) {
    const auto [at, added] = indices_.try_emplace(text::NameKey(label), 0);
    if (added) at->second = trial_.FindPointLabel(label);
    return at->second;
}

const PointSplines& TrialSplines::Point(int pointIndex) {
    const auto [at, added] = points_.try_emplace(pointIndex);
    if (added) {
        const c3d::PointSeries series = trial_.GetPointSeries(pointIndex);
        const int frames = trial_.Header().PointFrameCount;
        if (nonFinitePoint_ == 0)
            if (const int64_t frame = c3d::FirstNonFiniteFrame(series); frame != 0)
                nonFinitePoint_ = pointIndex, nonFiniteFrame_ = frame;
        at->second.X = BuildSpline(series, frames, 1);
        at->second.Y = BuildSpline(series, frames, 2);
        at->second.Z = BuildSpline(series, frames, 3);
    }
    return at->second;
}

}  // namespace gait
