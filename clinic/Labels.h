#pragma once
// What a point label is (angle, moment, power, force or a marker), its unit
// and panel names, and the label of the same quantity on the other side.
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "c3d/modKelvane.h"

namespace clinic {

enum class LabelQuantity { Point, Angle, Moment, Power, Force };
// Moments, powers and forces: computed only while a foot stands on a force plate.
inline bool IsKinetic(LabelQuantity q) {
    return q == LabelQuantity::Moment || q == LabelQuantity::Power || q == LabelQuantity::Force;
}

// The units and panel names of a label of the trial.
struct LabelKind {
    std::string Unit;
    bool Joint = false;  // an angle, moment or power: panels named by the planes
    LabelQuantity Quantity = LabelQuantity::Point;
};

// The kinds of the trial's labels, its POINT lists and units read once, so
// that asking about every label of a trial with thousands costs no
// parameter lookup per label.
class PointLabelKinds {
  public:
    explicit PointLabelKinds(const c3d::modKelvane& trial);
    LabelKind Of(std::string_view label) const;

  private:
    struct Listed {
        std::unordered_set<std::string> Keys;  // the list's labels in their compare form
        std::string Unit;
    };
    std::array<Listed, 4> listed_;  // angles, moments, powers, forces
    std::string pointUnit_;
};

inline LabelKind PointLabelKind(const c3d::modKelvane& trial, std::string_view label) {
    return PointLabelKinds(trial).Of(label);
}
std::array<std::string, 3> PanelNames(bool joint);

// The label of the pair drawn over a side's strides: the label itself when
// it names no side (no leading L or R) or names this one, else the other
// side's letter and the rest of the label. The result may not be in the trial.
std::string LabelForSide(std::string_view label, c3d::SideCode side);

}  // namespace clinic
