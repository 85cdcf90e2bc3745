#pragma once
// Per-stride curves of 51 samples and their mean and spread.
#include <array>
#include <optional>
#include <vector>

#include "gait/clsGcdCalcs.h"

namespace clinic {

// The 51 values of one component over one stride.
using CycleCurve = std::array<float, gait::kCurveSamples>;
// X, Y and Z.
using CycleComponents = std::array<CycleCurve, 3>;

struct MeanAndSd {
    CycleCurve Mean{};
    CycleCurve Sd{};  // sample standard deviation; 0 for a single stride
};

// The curves of each stride, sample by sample.
MeanAndSd MeanAndSdOf(const std::vector<CycleCurve>& strides);
// Nothing for no values.
std::optional<double> MeanOf(const std::vector<double>& values);

}  // namespace clinic
