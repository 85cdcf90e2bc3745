#pragma once
// Natural cubic splines through one coordinate of a point series. Every
// stored quantity is a single; each expression is evaluated in double and
// rounded when stored, so the curves match to the last bit wherever they run.
#include <cstdint>

#include "c3d/OneBased.h"
#include "c3d/modKelvane.h"

namespace gait {

// Components 1, 2, 3 are the X, Y, Z of a sample; any other reads 0.
template <typename Sample>
float ComponentValue(const Sample& sample, int component) {
    switch (component) {
        case 1: return sample.X;
        case 2: return sample.Y;
        case 3: return sample.Z;
        default: return 0.0f;
    }
}

struct SplineCurve {
    int32_t Count = 0;
    c3d::OneBased<float> Times;
    c3d::OneBased<float> Values;
    c3d::OneBased<float> SecondDerivatives;
};

// Knots at series[1..n].Time; component 1, 2, 3 takes X, Y, Z, any other
// leaves every value 0.
SplineCurve BuildSpline(const c3d::PointSeries& series, int n, int component);

// Second derivatives of the natural spline (0 at both ends).
c3d::OneBased<float> SplineSecondDerivatives(const c3d::OneBased<float>& times, const c3d::OneBased<float>& values,
                                             int n);

// The spline at x. Beyond the last knot the last interval's cubic goes on,
// below the first knot the first interval's; a zero-length interval gives its
// left knot's value. Fewer than two knots: the single value, or 0.
float SplineInterpolate(float x, const c3d::OneBased<float>& times, const c3d::OneBased<float>& values, int n,
                        const c3d::OneBased<float>& secondDerivatives);

float SplineValueAt(float x, const SplineCurve& curve);

}  // namespace gait
