#pragma once
// Label lookups and fitted splines of one open trial, kept for the length of
// one command. The trial is read-only while it is open, so a spline fitted
// once serves every stride; each one is exactly what BuildSpline gives for
// the label's whole series (its samples that are not finite numbers bridged,
// where asked).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "c3d/modKelvane.h"
#include "gait/modCubicSpline.h"

namespace gait {

// The X, Y and Z splines of one point through every frame of the trial.
struct PointSplines {
    SplineCurve X, Y, Z;
};

// How a spline takes a coordinate that is not a finite number. The reports fit
// every sample as stored, and a spline through such a one is not a number
// along its whole length. The pictures and the clinical tables bridge it: on
// the straight line between the finite values of the frames around it (the
// nearest one at either end; 0 when there is none). The sample is not valid,
// so a stride that holds it is left out there all the same; the others keep
// their curves.
enum class NonFiniteSamples : uint8_t { AsStored, Bridged };

class TrialSplines {
  public:
    explicit TrialSplines(const c3d::modKelvane& trial, NonFiniteSamples nonFinite = NonFiniteSamples::AsStored)
        : trial_(trial), nonFinite_(nonFinite) {}
    TrialSplines(const TrialSplines&) = delete;
    TrialSplines& operator=(const TrialSplines&) = delete;

    const c3d::modKelvane& Trial() const { return trial_; }
    // FindPointLabel of the label: 0 when the trial has no such point.
    int PointIndex(std::string_view label);
    // The splines of point 1..PointLabelCount, fitted on first use.
    const PointSplines& Point(int pointIndex);
    // The first point fitted through a sample that is not a finite number
    // (every curve of it is then not one), and that frame; 0 and 0 if none.
    int NonFinitePoint() const { return nonFinitePoint_; }
    int64_t NonFiniteFrame() const { return nonFiniteFrame_; }

  private:
    const c3d::modKelvane& trial_;
    NonFiniteSamples nonFinite_;
    std::unordered_map<std::string, int> indices_;  // by the label's compare form
    std::map<int, PointSplines> points_;
    int nonFinitePoint_ = 0;
    int64_t nonFiniteFrame_ = 0;
};

}  // namespace gait
