/*
 * Resolves labels to point numbers and fits a point's three splines on first request, then answers
 * later requests from two maps. Callers go through PointIndex first and pass only a non-zero
 * result to Point. Point also notes the first fitted point with a non-finite sample.
 */
#include "gait/TrialSplines.h"

#include <cmath>

#include "text/Strings.h"

namespace gait {

namespace {

// Each coordinate that is not a finite number, on the straight line between
// the finite ones of the frames around it (see NonFiniteSamples).
void BridgeNonFinite(c3d::PointSeries& series) {
    const int n = series.Count();
    for (float c3d::PointSample::*axis : {&c3d::PointSample::X, &c3d::PointSample::Y, &c3d::PointSample::Z}) {
        const auto value = [&](int k) -> float& { return series(static_cast<std::size_t>(k)).*axis; };
        int before = 0;  // the last frame with a finite value
        for (int k = 1; k <= n; ++k) {
            if (std::isfinite(value(k))) {
                before = k;
                continue;
            }
            int after = k + 1;
            while (after <= n && !std::isfinite(value(after))) ++after;
            const float low = before > 0 ? value(before) : after <= n ? value(after) : 0.0f;
            const float high = after <= n ? value(after) : low;
            for (int j = k; j < after; ++j) {
                // The share goes by frame number. With 10 at frame 4 and 16 at frame 7, frames 5
                // and 6 become 12 and 14.
                const double share = before > 0 && after <= n ? double(j - before) / double(after - before) : 0.0;
                value(j) = static_cast<float>(double{low} + (double{high} - double{low}) * share);
            }
            // Skips the filled run, so `before` stays on a measured value and not on a bridged
            // one.
            k = after - 1;
        }
    }
}

}  // namespace

int TrialSplines::PointIndex(std::string_view label) {
    // An absent label is stored too, as 0, so it is searched for only once.
    const auto [at, added] = indices_.try_emplace(text::NameKey(label), 0);
    if (added) at->second = trial_.FindPointLabel(label);
    return at->second;
}

const PointSplines& TrialSplines::Point(int pointIndex) {
    // Map references survive later insertions, so a caller can hold the splines of two points at
    // once.
    const auto [at, added] = points_.try_emplace(pointIndex);
    if (added) {
        c3d::PointSeries series = trial_.GetPointSeries(pointIndex);
        const int frames = trial_.Header().PointFrameCount;
        // Tested before bridging, which would replace the very values it looks for. "First"
        // follows the order of fitting, not the point number.
        if (const int64_t frame = c3d::FirstNonFiniteFrame(series); frame != 0) {
            if (nonFinitePoint_ == 0) nonFinitePoint_ = pointIndex, nonFiniteFrame_ = frame;
            if (nonFinite_ == NonFiniteSamples::Bridged) BridgeNonFinite(series);
        }
        at->second.X = BuildSpline(series, frames, 1);
        at->second.Y = BuildSpline(series, frames, 2);
        at->second.Z = BuildSpline(series, frames, 3);
    }
    return at->second;
}

}  // namespace gait
