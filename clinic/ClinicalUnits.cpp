#include "clinic/ClinicalUnits.h"

#include <algorithm>
#include <cmath>

#include "clinic/Labels.h"
#include "text/Strings.h"

namespace clinic {

namespace {

struct PerKgRule {
    LabelQuantity Quantity;
    std::string_view FileUnit;  // as the file names it, in any letter case
    double AbsoluteAbove;       // no absolute value of a walking person is below this
    std::string_view Unit;      // per kg
    double Factor;
};

constexpr PerKgRule kRules[] = {
    {LabelQuantity::Moment, "NMM", 10000.0, "Nm/kg", 0.001},
    {LabelQuantity::Moment, "NM", 10.0, "Nm/kg", 1.0},
    {LabelQuantity::Power, "W", 20.0, "W/kg", 1.0},
};

// The largest magnitude of a valid sample over every label of the quantity.
double LargestValid(const c3d::modKelvane& trial, LabelQuantity quantity) {
    double largest = 0;
    const auto& labels = trial.PointLabels();
    const PointLabelKinds kinds(trial);
    for (int p = 1; p <= labels.Count() && p <= trial.Header().PointLabelCount; ++p) {
        if (kinds.Of(labels(static_cast<std::size_t>(p))).Quantity != quantity) continue;
        for (const c3d::PointSample& s : trial.GetPointSeries(p))
            if (s.Valid())
                largest = std::max({largest, std::fabs(static_cast<double>(s.X)), std::fabs(static_cast<double>(s.Y)),
                                    std::fabs(static_cast<double>(s.Z))});
    }
    return largest;
}

}  // namespace

ClinicalScale ClinicalScaleOf(const c3d::modKelvane& trial, std::string_view label) {
    const LabelKind kind = PointLabelKind(trial, label);
    const std::string unit = text::NameKey(kind.Unit);
    for (const PerKgRule& rule : kRules) {
        if (rule.Quantity != kind.Quantity || unit != rule.FileUnit) continue;
        const double largest = LargestValid(trial, kind.Quantity);
        if (largest > 0 && largest < rule.AbsoluteAbove) return {std::string(rule.Unit), rule.Factor, true};
    }
    return {kind.Unit, 1.0, false};
}

}  // namespace clinic
