/*
 * Turns a stride's event times and the trial's splines into single-value measures and 51-sample
 * curves. Stride resolves the index, labels go through splines_.PointIndex, and only a non-zero
 * point reaches splines_.Point. KneeMomentIsValid joins both results: it samples the moment curve
 * and reads it along the axis that GetStrideMeasures finds from the toes. Differences and products
 * are worked in double and stored as singles.
 */
#include "gait/clsGcdCalcs.h"

#include <cmath>
#include <string>

namespace gait {

namespace {

// The single nearest 1.005: stride and step lengths are scaled by it.
constexpr auto kLengthFactor = static_cast<double>(1.005f);
constexpr float kNearZeroMoment = 0.0001f;
constexpr int kMostNearZeroMoments = 10;

// The difference of two singles in double; differences of stride times enter the percentages unrounded.
double Between(float from, float to) { return static_cast<double>(to) - static_cast<double>(from); }
// The part arrives unrounded in double and is rounded once, at the end: 0.6 s of a 1.2 s stride
// gives 50.
float Pct(double part, float strideTime) { return static_cast<float>(part / static_cast<double>(strideTime) * 100.0); }
float Distance(float from, float to) { return static_cast<float>(std::fabs(Between(from, to))); }
float Length(float dx, float dy) {
    const auto x = static_cast<double>(dx), y = static_cast<double>(dy);
    return static_cast<float>(std::sqrt(x * x + y * y) * kLengthFactor);
}

}  // namespace

int clsGcdCalcs::ValidStrideCount() const { return Trial().Trial().Events.ValidStrideCount; }

const c3d::ValidStride& clsGcdCalcs::Stride(int strideIndex) const {
    return Trial().Trial().Events.ValidStrides(static_cast<std::size_t>(strideIndex));
}

bool clsGcdCalcs::StrideReachesPastFileEnd(int strideIndex) const {
    const c3d::modKelvane& trial = Trial();
    // The frame comparison matters only for a trial that ends early; for any other the first test
    // already answers false.
    return trial.EndsEarly() && trial.FrameAtTime(Stride(strideIndex).StopStrikeTime) > trial.FramesInFile();
}

bool clsGcdCalcs::HasPelvisAngles() {
    return splines_.PointIndex("LPelvisAngles") != 0 || splines_.PointIndex("RPelvisAngles") != 0;
}

// Without toe markers the axis is 0 and each component reads 0, so all 51 samples count as near
// zero and the answer is false.
bool clsGcdCalcs::KneeMomentIsValid(int strideIndex) {
    const std::string label = c3d::SideName(Stride(strideIndex).Side).substr(0, 1) + "KneeMoment";
    if (splines_.PointIndex(label) == 0) return false;
    const NormalizedCurve curve = GetNormalizedCurve(label, strideIndex);
    const int axis = GetStrideMeasures(strideIndex).ProgressionAxis;
    int nearZero = 0;
    for (const NormalizedSample& sample : curve)
        if (std::fabs(ComponentValue(sample, axis)) < kNearZeroMoment) ++nearZero;
    return nearZero <= kMostNearZeroMoments;
}

NormalizedCurve clsGcdCalcs::GetNormalizedCurve(std::string_view label, int strideIndex) {
    NormalizedCurve curve(kCurveSamples);
    const int point = splines_.PointIndex(label);
    if (point == 0) return curve;
    const PointSplines& splines = splines_.Point(point);
    const c3d::ValidStride& s = Stride(strideIndex);
    // Fifty intervals separate 51 samples. A stride from 1.0 s to 2.0 s has a step of 0.02 s, and
    // sample 26 falls at 1.5 s.
    const float step = static_cast<float>(Between(s.StartStrikeTime, s.StopStrikeTime) / 50.0);
    for (int j = 1; j <= kCurveSamples; ++j) {
        // Each time is computed from the stride's start rather than from the previous sample, so
        // rounding does not build up along the curve.
        const float t =
            static_cast<float>(static_cast<double>(step) * (j - 1) + static_cast<double>(s.StartStrikeTime));
        curve(j) = {SplineValueAt(t, splines.X), SplineValueAt(t, splines.Y), SplineValueAt(t, splines.Z), t};
    }
    return curve;
}

StrideMeasures clsGcdCalcs::GetStrideMeasures(int strideIndex) {
    const c3d::ValidStride& s = Stride(strideIndex);
    // In order: own foot strike, opposite foot off, opposite foot strike, own foot off, next own
    // foot strike.
    const float t0 = s.StartStrikeTime, t1 = s.OppositeFootOffTime, t2 = s.OppositeFootStrikeTime,
                t3 = s.SameFootOffTime, t4 = s.StopStrikeTime;
    StrideMeasures m;
    m.Side = s.Side;
    m.Number = s.Number;
    const float st = static_cast<float>(Between(t0, t4));
    m.Stridetime = st;
    m.Cadence = static_cast<float>(1.0 / static_cast<double>(st));
    m.StepTimePct = Pct(Between(t2, t4), st);
    m.OppositeFootOffPct = Pct(Between(t0, t1), st);
    m.OppositeFootStrikePct = Pct(Between(t0, t2), st);
    m.SameFootOffPct = Pct(Between(t0, t3), st);
    m.SingleSupportPct = Pct(Between(t1, t2), st);
    // Adds the two spans with both feet down. With events at 1.0, 1.1, 1.5, 1.6 and 2.0 s, that is
    // 10 + 10 = 20 %, and single support is 40 %.
    m.DoubleSupportPct = Pct(Between(t2, t3) + Between(t0, t1), st);
    m.VideoRate = Trial().Header().PointFrameRate;

    const int leftToe = splines_.PointIndex(kMeasureToes[0]);
    const int rightToe = splines_.PointIndex(kMeasureToes[1]);
    // Times, percentages and frame rate are already set at this point; lengths, speed and axis
    // keep their 0.
    if (leftToe == 0 || rightToe == 0) return m;
    const bool left = s.Side == c3d::SideCode::Left;
    // Stride length follows the own toe from t0 to t4. Step length runs from the own toe at t0 to
    // the opposite toe at t2.
    const PointSplines& own = splines_.Point(left ? leftToe : rightToe);
    const PointSplines& opposite = splines_.Point(left ? rightToe : leftToe);
    const float ownY0 = SplineValueAt(t0, own.Y), ownX0 = SplineValueAt(t0, own.X);
    const float ownY4 = SplineValueAt(t4, own.Y), ownX4 = SplineValueAt(t4, own.X);
    const float oppositeY2 = SplineValueAt(t2, opposite.Y), oppositeX2 = SplineValueAt(t2, opposite.X);
    const float dy = Distance(ownY0, ownY4), dx = Distance(ownX0, ownX4);
    const float sy = Distance(ownY0, oppositeY2), sx = Distance(ownX0, oppositeX2);
    m.StrideLength = Length(dx, dy);
    m.StepLength = Length(sx, sy);
    m.Speed = static_cast<float>(static_cast<double>(m.StrideLength) / static_cast<double>(st));
    // The axis with the larger own-toe travel wins, and a tie goes to X: dx 1200 and dy 50 give 1.
    m.ProgressionAxis = dy <= dx ? 1 : 2;
    return m;
}

}  // namespace gait
