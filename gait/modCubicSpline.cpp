#include "gait/modCubicSpline.h"

#include <algorithm>

namespace gait {

namespace {

// A single as a double, exactly; and a double rounded to the nearest single.
double Wide(float value) { return static_cast<double>(value); }
double RoundedToSingle(double value) { return Wide(static_cast<float>(value)); }

}  // namespace

SplineCurve BuildSpline(const c3d::PointSeries& series, int n, int component) {
    SplineCurve curve;
    const int count = std::clamp(n, 0, series.Count());
    curve.Times.Resize(static_cast<std::size_t>(count));
    curve.Values.Resize(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        curve.Times(k) = series(k).Time;
        curve.Values(k) = ComponentValue(series(k), component);
    }
    curve.SecondDerivatives = SplineSecondDerivatives(curve.Times, curve.Values, count);
    curve.Count = count;
    return curve;
}

c3d::OneBased<float> SplineSecondDerivatives(const c3d::OneBased<float>& times, const c3d::OneBased<float>& values,
                                             int n) {
    if (n < 1) return {};
    const auto& T = times;
    const auto& V = values;
    c3d::OneBased<float> y2(static_cast<std::size_t>(n));
    c3d::OneBased<float> u(static_cast<std::size_t>(n));  // U[1..n-1]; the last element stays unused
    y2(1) = 0.0f;
    u(1) = 0.0f;
    // Each step works in double on the stored singles and rounds its result to single.
    for (int i = 2; i <= n - 1; ++i) {
        const double t0 = Wide(T(i - 1)), t1 = Wide(T(i)), t2 = Wide(T(i + 1));
        const double v0 = Wide(V(i - 1)), v1 = Wide(V(i)), v2 = Wide(V(i + 1));
        const double sig = RoundedToSingle((t1 - t0) / (t2 - t0));
        const double p = RoundedToSingle(sig * Wide(y2(i - 1)) + 2.0);
        y2(i) = static_cast<float>((sig - 1.0) / p);
        const double slopes = RoundedToSingle((v2 - v1) / (t2 - t1) - (v1 - v0) / (t1 - t0));
        u(i) = static_cast<float>((6.0 * slopes / (t2 - t0) - sig * Wide(u(i - 1))) / p);
    }
    y2(n) = 0.0f;
    for (int k = n - 1; k >= 1; --k) y2(k) = static_cast<float>(Wide(y2(k)) * Wide(y2(k + 1)) + Wide(u(k)));
    return y2;
}

float SplineInterpolate(float x, const c3d::OneBased<float>& times, const c3d::OneBased<float>& values, int n,
                        const c3d::OneBased<float>& secondDerivatives) {
    if (n < 1) return 0.0f;
    if (n == 1) return values(1);
    // klo: the last of knots 1..n-1 at or below x (the first when none is).
    const auto first = times.Items().begin();
    const auto atOrBelow = std::upper_bound(first, first + (n - 1), x) - first;
    const int klo = std::max(1, static_cast<int>(atOrBelow));
    const int khi = klo + 1;
    // Double arithmetic on the stored singles; h, a and b are rounded to single.
    const double tLo = Wide(times(klo)), tHi = Wide(times(khi)), at = Wide(x);
    const double h = RoundedToSingle(tHi - tLo);
    if (h == 0.0) return values(klo);
    const double a = RoundedToSingle((tHi - at) / h);
    const double b = RoundedToSingle((at - tLo) / h);
    const double bend =
        ((a * a * a - a) * Wide(secondDerivatives(klo)) + (b * b * b - b) * Wide(secondDerivatives(khi))) * (h * h) /
        6.0;
    return static_cast<float>(a * Wide(values(klo)) + b * Wide(values(khi)) + bend);
}

float SplineValueAt(float x, const SplineCurve& curve) {
    return SplineInterpolate(x, curve.Times, curve.Values, curve.Count, curve.SecondDerivatives);
}

}  // namespace gait
