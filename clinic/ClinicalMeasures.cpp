/*
 * Turns each counted stride into timing, percentages of the cycle and, where the toe markers allow
 * it, lengths and speed in metres. The event times give all the timing; the toe positions at the
 * strikes are then read from the marker series, and a mean body track decides whether the person
 * really travelled. Timing is filled in for each stride, while distances stay empty unless the
 * length unit, both strikes of the own toe and the other toe's strike are found and the stride
 * isn't on a treadmill.
 */
#include "clinic/ClinicalMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "clinic/Units.h"

namespace clinic {

namespace {

constexpr double kTreadmillShare = 0.1;

using Series = c3d::PointSeries;

struct Horizontal {
    double X = 0, Y = 0;
};

// The sample nearest the time, or nothing outside the series.
std::optional<Horizontal> At(const Series& series, double time, double rate, double start) {
    // Frames count from 1, so the start time itself is frame 1. At 100 frames per second with
    // start 2.0, time 2.344 gives 34.4, rounded to 34, hence frame 35.
    const long long frame = std::llround((time - start) * rate) + 1;
    if (!series.Has(frame)) return std::nullopt;
    const c3d::PointSample& s = series(static_cast<std::size_t>(frame));
    return Horizontal{s.X, s.Y};
}

Series SeriesOf(const c3d::modKelvane& trial, std::string_view label) { return trial.GetPointSeriesByLabel(label); }

// The mean of the markers that exist, frame by frame; empty when none does.
std::vector<Horizontal> MeanTrack(const std::vector<Series>& markers) {
    // Markers are averaged by frame number and the first present one sets the length, so the
    // series must come from the same trial. Entry k - 1 of the track holds frame k.
    std::vector<Horizontal> track;
    std::vector<const Series*> present;
    for (const Series& s : markers)
        if (!s.Empty()) present.push_back(&s);
    if (present.empty()) return track;
    for (int k = 1; k <= present[0]->Count(); ++k) {
        Horizontal mean;
        for (const Series* s : present) {
            mean.X += (*s)(static_cast<std::size_t>(k)).X / static_cast<double>(present.size());
            mean.Y += (*s)(static_cast<std::size_t>(k)).Y / static_cast<double>(present.size());
        }
        track.push_back(mean);
    }
    return track;
}

}  // namespace

std::vector<ClinicalStride> ClinicalStrides(const gait::clsGcdCalcs& calcs, const gait::StrideSet& strides) {
    const c3d::modKelvane& trial = calcs.Trial();
    const double rate = trial.Header().PointFrameRate;
    const double start = static_cast<double>(trial.Header().WalkStartTime);
    const Series leftToe = SeriesOf(trial, "LTOE"), rightToe = SeriesOf(trial, "RTOE");
    std::vector<Horizontal> body = MeanTrack({SeriesOf(trial, "SACR"), SeriesOf(trial, "LPSI"), SeriesOf(trial, "RPSI"),
                                              SeriesOf(trial, "LASI"), SeriesOf(trial, "RASI")});
    // The toes stand in for the body only when no sacrum or pelvis marker has data.
    if (body.empty()) body = MeanTrack({leftToe, rightToe});
    const std::optional<double> metres = PointLengthUnit(trial).Metres;
    const auto& valid = trial.Trial().Events.ValidStrides;

    std::vector<ClinicalStride> result;
    for (const gait::StrideChoice& choice : strides.Counted()) {
        const c3d::ValidStride& s = valid(static_cast<std::size_t>(choice.Index));
        // The five events in time order: this foot strikes, the other lifts, the other strikes,
        // this foot lifts, this foot strikes again. With 0, 0.12, 0.6, 0.72 and 1.2 s, foot off is
        // at 60 %, single support 0.48 s or 40 %, and double support 0.24 s or 20 %.
        const double t0 = s.StartStrikeTime, t1 = s.OppositeFootOffTime, t2 = s.OppositeFootStrikeTime,
                     t3 = s.SameFootOffTime, t4 = s.StopStrikeTime;
        ClinicalStride c;
        c.Stride = choice;
        c.StrideTime = t4 - t0;
        // Captures the stride by reference and divides by its StrideTime, which must therefore be
        // set before the first call.
        const auto pct = [&](double part) { return part / c.StrideTime * 100.0; };
        // The step is the one that ends the stride, from the other foot's strike to this foot's
        // last strike, matching the step length below.
        c.StepTime = t4 - t2;
        c.CadenceStepsPerMin = kStepsPerMinutePerStrideHz / c.StrideTime;
        c.OppositeFootOffPct = pct(t1 - t0);
        c.OppositeFootContactPct = pct(t2 - t0);
        c.FootOffPct = pct(t3 - t0);
        c.SwingPct = 100.0 - c.FootOffPct;
        c.SingleSupportTime = t2 - t1;
        // Both feet are down twice in a stride: before the other foot lifts, and after it lands
        // until this foot lifts.
        c.DoubleSupportTime = (t1 - t0) + (t3 - t2);
        c.SingleSupportPct = pct(c.SingleSupportTime);
        c.DoubleSupportPct = pct(c.DoubleSupportTime);

        const bool left = s.Side == c3d::SideCode::Left;
        const Series& own = left ? leftToe : rightToe;
        const Series& other = left ? rightToe : leftToe;
        const auto first = At(own, t0, rate, start), last = At(own, t4, rate, start);
        const auto otherStrike = At(other, t2, rate, start);
        if (metres && first && last && otherStrike) {
            // A tie goes to X. The axis is chosen anew for each stride, so a trial may hold
            // strides along both.
            const bool alongX = std::fabs(last->X - first->X) >= std::fabs(last->Y - first->Y);
            const auto along = [alongX](Horizontal p) { return alongX ? p.X : p.Y; };
            const auto across = [alongX](Horizontal p) { return alongX ? p.Y : p.X; };
            // The toe's excursion along the walking direction within the stride, and the body's travel over it.
            double low = along(*first), high = low;
            // Held at 1 or more, since frames start at 1 and from - 1 indexes the body track.
            const auto from = static_cast<std::size_t>(std::max(1LL, std::llround((t0 - start) * rate) + 1));
            const auto to = static_cast<std::size_t>(std::max(1LL, std::llround((t4 - start) * rate) + 1));
            for (std::size_t k = from; k <= to && own.Has(static_cast<long long>(k)); ++k) {
                low = std::min(low, static_cast<double>(along({own(k).X, own(k).Y})));
                high = std::max(high, static_cast<double>(along({own(k).X, own(k).Y})));
            }
            const double travel = to <= body.size() ? std::fabs(along(body[to - 1]) - along(body[from - 1])) : high;
            // Both sides are in the file's own length unit, so no conversion is needed. A toe
            // sweeping 600 mm while the body drifts 30 mm is a treadmill stride, as 30 < 60; a
            // body travelling 1280 mm with a toe range of 1300 mm isn't.
            c.Treadmill = travel < kTreadmillShare * (high - low);
            if (!c.Treadmill) {
                // Makes a forward step positive whichever way the person walks. From 0 to -1000
                // with the other toe at -400, the difference of -600 becomes +600; a foot landing
                // behind the other gives a negative step.
                const double direction = along(*last) >= along(*first) ? 1.0 : -1.0;
                c.StrideLength = std::fabs(along(*last) - along(*first)) * *metres;
                c.StepLength = direction * (along(*last) - along(*otherStrike)) * *metres;
                c.StepWidth = std::fabs(across(*last) - across(*otherStrike)) * *metres;
                c.Speed = *c.StrideLength / c.StrideTime;
            }
        }
        result.push_back(c);
    }
    return result;
}

bool IsTreadmillTrial(const std::vector<ClinicalStride>& strides) {
    // The test for no strides is needed because all_of is true for an empty range.
    return !strides.empty() &&
           std::all_of(strides.begin(), strides.end(), [](const ClinicalStride& s) { return s.Treadmill; });
}

}  // namespace clinic
