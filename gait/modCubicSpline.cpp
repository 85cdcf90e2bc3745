#include "gait/modCubicSpline.h"

#include <algorithm>

namespace gait {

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
    for (int i = 2; i <= n - 1; ++i) {
        const double t0 = T(i - 1), t1 = T(i), t2 = T(i + 1);
        const float sig = static_cast<float>((t1 - t0) / (t2 - t0));
        const float p = static_cast<float>(static_cast<double>(sig) * y2(i - 1) + 2.0);
        y2(i) = static_cast<float>((static_cast<double>(sig) - 1.0) / p);
        u(i) = static_cast<float>((static_cast<double>(V(i + 1)) - V(i)) / (t2 - t1) -
                                  (static_cast<double>(V(i)) - V(i - 1)) / (t1 - t0));
        u(i) = static_cast<float>((6.0 * u(i) / (t2 - t0) - static_cast<double>(sig) * u(i - 1)) / p);
    }
    y2(n) = 0.0f;
    for (int k = n - 1; k >= 1; --k) y2(k) = static_cast<float>(static_cast<double>(y2(k)) * y2(k + 1) + u(k));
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
    const float h = static_cast<float>(static_cast<double>(times(khi)) - times(klo));
    if (h == 0.0f) return values(klo);
    const float a = static_cast<float>((static_cast<double>(times(khi)) - x) / h);
    const float b = static_cast<float>((static_cast<double>(x) - times(klo)) / h);
    const double da = a, db = b, dh = h;
    const double bend =
        ((da * da * da - da) * secondDerivatives(klo) + (db * db * db - db) * secondDerivatives(khi)) * (dh * dh) / 6.0;
    return static_cast<float>(da * values(klo) + db * values(khi) + bend);
}

float SplineValueAt(float x, const SplineCurve& curve) {
    return SplineInterpolate(x, curve.Times, curve.Values, curve.Count, curve.SecondDerivatives);
}

}  // namespace gait
