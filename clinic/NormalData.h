#pragma once
// A lab's normal data: for each label and component, the mean and spread of
// its control strides at every 2 % of the cycle. Left and right strides are
// pooled under the label without its side letter (LKneeAngles and
// RKneeAngles give KneeAngles); every stride counts once.
//
// The table's CSV form, one row per label, component and percent:
//   label,component,percent,mean,sd,strides,trials
// with component X, Y or Z, percent 0, 2, ... 100, the sample standard
// deviation, and the number of strides and of trials they came from.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clinic/Curves.h"

namespace clinic {

inline constexpr std::string_view kNormsCsvHeader = "label,component,percent,mean,sd,strides,trials\n";
// Fewer strides give no spread worth drawing.
inline constexpr int kMinNormStrides = 3;

struct NormCurve {
    std::string Label;  // pooled, without side letter
    int Component = 1;  // 1 X, 2 Y, 3 Z
    MeanAndSd Curve;
    int Strides = 0;
    int Trials = 0;
};

// The label under which a side's stride joins the pool: a leading L or R
// dropped, any other label as it stands.
std::string PooledLabel(std::string_view label);

class NormalDataBuilder {
  public:
    // One stride of one component; trial names the trial it came from.
    void Add(std::string_view trial, std::string_view label, int component, const CycleCurve& curve);
    // The curves with at least minStrides strides, by label and component.
    std::vector<NormCurve> Finish(int minStrides = kMinNormStrides) const;

  private:
    struct Pool {
        std::vector<CycleCurve> Strides;
        std::set<std::string> Trials;
    };
    std::map<std::pair<std::string, int>, Pool> pools_;
};

// The table as CSV (header row, LF line ends).
std::string NormsCsv(const std::vector<NormCurve>& norms);

class NormalData {
  public:
    // Nothing, with the reason in error, for a text that is not such a table.
    static std::optional<NormalData> FromCsv(std::string_view csv, std::string& error);
    explicit NormalData(std::vector<NormCurve> curves) : curves_(std::move(curves)) {}
    // The curve of a trial's label (side letter allowed) and component.
    const NormCurve* Find(std::string_view label, int component) const;
    const std::vector<NormCurve>& Curves() const { return curves_; }

  private:
    std::vector<NormCurve> curves_;
};

}  // namespace clinic
