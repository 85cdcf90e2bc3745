/*
 * Reduces many strides to a mean and spread per sample, and plain values to one mean.
 */
#include "clinic/Curves.h"

#include <cmath>

namespace clinic {

MeanAndSd MeanAndSdOf(const std::vector<CycleCurve>& strides) {
    MeanAndSd result;
    const double n = static_cast<double>(strides.size());
    // Without strides the curves stay all zero.
    if (strides.empty()) return result;
    for (std::size_t j = 0; j < result.Mean.size(); ++j) {
        double sum = 0;
        for (const CycleCurve& c : strides) sum += c[j];
        const double mean = sum / n;
        double squares = 0;
        for (const CycleCurve& c : strides) squares += (c[j] - mean) * (c[j] - mean);
        result.Mean[j] = static_cast<float>(mean);
        // A single stride would divide by zero here. For 10 and 14 the mean is 12, the squares sum
        // to 8 and the SD is 2.83.
        result.Sd[j] = strides.size() > 1 ? static_cast<float>(std::sqrt(squares / (n - 1))) : 0.0f;
    }
    return result;
}

std::optional<double> MeanOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace clinic
