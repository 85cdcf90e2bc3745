// The coordinate method (Zeni, Richards and Higginson 2008): along the
// walking direction, the heel is furthest ahead of the pelvis at foot strike
// and the toe furthest behind it at foot off.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "c3d/events/FoundEvents.h"
#include "c3d/events/Strides.h"
#include "c3d/modKelvane.h"

namespace c3d {

namespace {

using Vec = std::array<double, 3>;
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// A frame's extremum stands out over this many seconds before and after it:
// strikes of one foot lie a stride (about a second) apart.
constexpr double kExtremumWindowSeconds = 0.3;
// ... and by at least this share of the foot's length (unit-free: a standing
// subject's heel moves by far less, a walker's by several foot lengths).
constexpr double kProminenceFootLengths = 0.5;
// Without pelvis markers the body's path is the mean of the feet averaged
// over about a stride, which moves as steadily as a pelvis does.
constexpr double kFeetAverageSeconds = 1.0;
// The pelvis travels at least this many foot lengths overground; less, and
// the walk is on a treadmill and the feet give the direction.
constexpr double kTravelFootLengths = 2.0;

// A marker's positions; a frame where the marker is missing (all three
// coordinates 0, as writers store a gap) is not used.
std::vector<std::optional<Vec>> Positions(const modKelvane& trial, int point) {
    const PointSeries series = trial.GetPointSeries(point);
    std::vector<std::optional<Vec>> out;
    out.reserve(static_cast<std::size_t>(series.Count()));
    for (const PointSample& s : series) {
        const Vec v = {static_cast<double>(s.X), static_cast<double>(s.Y), static_cast<double>(s.Z)};
        const bool gap = v[0] == 0 && v[1] == 0 && v[2] == 0;
        const bool finite = std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
        out.push_back(gap || !finite ? std::nullopt : std::optional<Vec>(v));
    }
    return out;
}

// The mean of the markers at each frame where all of them are present.
std::vector<std::optional<Vec>> Mean(const std::vector<std::vector<std::optional<Vec>>>& markers, std::size_t frames) {
    std::vector<std::optional<Vec>> out(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        Vec sum = {0, 0, 0};
        bool all = !markers.empty();
        for (const auto& m : markers) {
            if (!m[f]) {
                all = false;
                break;
            }
            for (int k = 0; k < 3; ++k) sum[k] += (*m[f])[k];
        }
        if (all)
            for (int k = 0; k < 3; ++k) sum[k] /= static_cast<double>(markers.size());
        out[f] = all ? std::optional<Vec>(sum) : std::nullopt;
    }
    return out;
}

// The centred mean over the window (shorter at the trial's ends) of the frames present.
std::vector<std::optional<Vec>> Smoothed(const std::vector<std::optional<Vec>>& path, std::size_t halfWindow) {
    std::vector<std::optional<Vec>> out(path.size());
    for (std::size_t f = 0; f < path.size(); ++f) {
        if (!path[f]) continue;
        Vec sum = {0, 0, 0};
        int n = 0;
        for (std::size_t k = f > halfWindow ? f - halfWindow : 0; k < path.size() && k <= f + halfWindow; ++k) {
            if (!path[k]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += (*path[k])[c];
            ++n;
        }
        for (int c = 0; c < 3; ++c) sum[c] /= n;
        out[f] = sum;
    }
    return out;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The median distance from heel to toe: the scale every threshold is taken in.
double FootLength(const std::vector<std::optional<Vec>>& heel, const std::vector<std::optional<Vec>>& toe) {
    std::vector<double> lengths;
    for (std::size_t f = 0; f < heel.size(); ++f)
        if (heel[f] && toe[f])
            lengths.push_back(
                std::hypot((*toe[f])[0] - (*heel[f])[0], (*toe[f])[1] - (*heel[f])[1], (*toe[f])[2] - (*heel[f])[2]));
    return Median(lengths);
}

// The horizontal unit vector of the walk (Z is up): the pelvis's travel from
// its first to its last frame, or on a treadmill the mean heel-to-toe line.
std::optional<Vec> WalkingDirection(const std::vector<std::optional<Vec>>& pelvis,
                                    const std::vector<std::optional<Vec>>* heels,
                                    const std::vector<std::optional<Vec>>* toes, double footLength) {
    const auto first = std::find_if(pelvis.begin(), pelvis.end(), [](const auto& p) { return p.has_value(); });
    const auto last = std::find_if(pelvis.rbegin(), pelvis.rend(), [](const auto& p) { return p.has_value(); });
    Vec d = {0, 0, 0};
    if (first != pelvis.end()) d = {(**last)[0] - (**first)[0], (**last)[1] - (**first)[1], 0};
    if (std::hypot(d[0], d[1]) < kTravelFootLengths * footLength) {
        d = {0, 0, 0};
        for (int side = 0; side < 2; ++side)
            for (std::size_t f = 0; f < heels[side].size(); ++f)
                if (heels[side][f] && toes[side][f])
                    for (int k = 0; k < 2; ++k) d[k] += (*toes[side][f])[k] - (*heels[side][f])[k];
    }
    const double length = std::hypot(d[0], d[1]);
    if (!(length > 0)) return std::nullopt;
    return Vec{d[0] / length, d[1] / length, 0};
}

// (marker - pelvis) along the direction, NaN where either is missing.
std::vector<double> Along(const std::vector<std::optional<Vec>>& marker, const std::vector<std::optional<Vec>>& pelvis,
                          const Vec& d) {
    std::vector<double> out(marker.size(), kMissing);
    for (std::size_t f = 0; f < marker.size(); ++f)
        if (marker[f] && pelvis[f])
            out[f] = ((*marker[f])[0] - (*pelvis[f])[0]) * d[0] + ((*marker[f])[1] - (*pelvis[f])[1]) * d[1];
    return out;
}

// 0-based frames of the maxima of the signal (of -signal for minima): each
// above every frame within the window before it and not below any after it,
// and above the lowest frame on each side by the prominence. A window that
// leaves the trial or meets a missing frame holds no extremum.
std::vector<std::size_t> Extrema(const std::vector<double>& signal, bool maxima, std::size_t window,
                                 double prominence) {
    const auto value = [&](std::size_t f) { return maxima ? signal[f] : -signal[f]; };
    std::vector<std::size_t> found;
    for (std::size_t f = window; f + window < signal.size(); ++f) {
        const double v = value(f);
        if (std::isnan(v)) continue;
        bool peak = true;
        double lowBefore = v, lowAfter = v;
        for (std::size_t k = f - window; k <= f + window && peak; ++k) {
            const double w = value(k);
            if (std::isnan(w) || (k < f && w >= v) || (k > f && w > v)) peak = false;
            (k < f ? lowBefore : lowAfter) = std::min(k < f ? lowBefore : lowAfter, w);
        }
        if (peak && v - lowBefore >= prominence && v - lowAfter >= prominence) found.push_back(f);
    }
    return found;
}

}  // namespace

// bench_events measures them: with the pelvis markers strikes come 30 ms
// early (as the method's authors found) and offs 5 ms late; with the feet's
// mean, strikes 69 ms early and offs 50 ms late.
MarkerOffsets MeasuredMarkerOffsets(bool pelvis) {
    return pelvis ? MarkerOffsets{0.030f, -0.005f} : MarkerOffsets{0.069f, -0.050f};
}

std::vector<FoundEvent> EventsFromMarkers(const modKelvane& trial, const FootMarkers& markers, MarkerOffsets offsets) {
    const C3dHeader& h = trial.Header();
    std::vector<std::optional<Vec>> heels[2], toes[2];
    for (int side = 0; side < 2; ++side) {
        heels[side] = Positions(trial, markers.Heel[side]);
        toes[side] = Positions(trial, markers.Toe[side]);
    }
    const std::size_t frames = heels[0].size();
    std::vector<std::vector<std::optional<Vec>>> reference;
    for (int point : markers.Pelvis) reference.push_back(Positions(trial, point));
    const double rate = static_cast<double>(h.PointFrameRate);
    const std::vector<std::optional<Vec>> pelvis = !reference.empty()
                                                       ? Mean(reference, frames)
                                                       : Smoothed(Mean({heels[0], heels[1], toes[0], toes[1]}, frames),
                                                                  StepsIn(kFeetAverageSeconds / 2, 1 / rate, frames));

    const double footLength = std::max(FootLength(heels[0], toes[0]), FootLength(heels[1], toes[1]));
    const std::optional<Vec> direction = WalkingDirection(pelvis, heels, toes, footLength);
    if (!direction || !(footLength > 0)) return {};
    const std::size_t window = StepsIn(kExtremumWindowSeconds, 1 / rate, frames);
    const double prominence = kProminenceFootLengths * footLength;

    const double secondsPerFrame = static_cast<double>(h.TimeBetweenFrames);
    const auto eventAt = [&](std::size_t frame, double offset) {
        // On the frame nearest the offset time, as stored events lie.
        const double shifted = static_cast<double>(frame) + offset / secondsPerFrame;
        const double onFrame = std::max(0.0, std::round(shifted));
        return HoldInsideWalk(static_cast<double>(h.WalkStartTime) + onFrame * secondsPerFrame, h.WalkStartTime,
                              h.WalkEndTime);
    };
    std::vector<FoundEvent> found;
    for (int side = 0; side < 2; ++side) {
        const SideCode code = side == 0 ? SideCode::Left : SideCode::Right;
        for (std::size_t f : Extrema(Along(heels[side], pelvis, *direction), true, window, prominence))
            found.push_back(
                {{code, EventTypeCode::FootStrike, eventAt(f, static_cast<double>(offsets.Strike))}, "markers"});
        for (std::size_t f : Extrema(Along(toes[side], pelvis, *direction), false, window, prominence))
            found.push_back({{code, EventTypeCode::FootOff, eventAt(f, static_cast<double>(offsets.Off))}, "markers"});
    }
    return found;
}

}  // namespace c3d
