/*
 * Sorts point labels into kinds by the trial's POINT lists and by label endings, and finds the
 * matching label of the other side. The lists and units are read when PointLabelKinds is built;
 * each query afterwards is a set lookup and an ending test per kind.
 */
#include "clinic/Labels.h"

#include "clinic/Parameters.h"
#include "text/Strings.h"

namespace clinic {

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A label is of the first kind whose POINT list holds it or whose ending it has.
struct Kind {
    std::string_view List, UnitName, Suffix;
    bool Joint;
    LabelQuantity Quantity;
};
// The order must match the trial's stored lists, which are filled and read by the same index, and
// it decides which kind wins when a label fits several.
constexpr Kind kKinds[] = {
    {"ANGLES", "ANGLE_UNITS", "ANGLES", true, LabelQuantity::Angle},
    {"MOMENTS", "MOMENT_UNITS", "MOMENT", true, LabelQuantity::Moment},
    {"POWERS", "POWER_UNITS", "POWER", true, LabelQuantity::Power},
    {"FORCES", "FORCE_UNITS", "FORCE", false, LabelQuantity::Force},
};

}  // namespace

PointLabelKinds::PointLabelKinds(const c3d::modKelvane& trial)
    : pointUnit_(TextParameter(trial, "POINT", "UNITS").value_or("")) {
    for (std::size_t k = 0; k < listed_.size(); ++k) {
        if (const c3d::GroupAndParam found = trial.FindParameter("POINT", kKinds[k].List); found.Found())
            for (const std::string_view entry : found.Param.CharValues) listed_[k].Keys.insert(text::NameKey(entry));
        // A missing unit parameter leaves the unit empty.
        listed_[k].Unit = TextParameter(trial, "POINT", kKinds[k].UnitName).value_or("");
    }
}

LabelKind PointLabelKinds::Of(std::string_view label) const {
    const std::string key = text::NameKey(label);
    for (std::size_t k = 0; k < listed_.size(); ++k)
        if (listed_[k].Keys.contains(key) || EndsWith(key, kKinds[k].Suffix))
            return {listed_[k].Unit, kKinds[k].Joint, kKinds[k].Quantity};
    // Whatever fits no kind counts as a plain point, with the POINT unit and X, Y, Z panels.
    return {pointUnit_, false};
}

std::array<std::string, 3> PanelNames(bool joint) {
    if (joint) return {"Sagittal", "Coronal", "Transverse"};
    return {"X", "Y", "Z"};
}

std::string LabelForSide(std::string_view label, c3d::SideCode side) {
    std::string result(label);
    const std::string trimmed = text::Trim(label);
    if (trimmed.empty()) return result;
    const char letter = text::Upper(trimmed.substr(0, 1))[0];
    const char own = side == c3d::SideCode::Left ? 'L' : 'R';
    if ((letter != 'L' && letter != 'R') || letter == own) return result;
    result = trimmed;
    // Keeps the letter case: for the left side, RKneeAngles becomes LKneeAngles and rKneeAngles
    // becomes lKneeAngles. Only a switched label is returned trimmed.
    result[0] = (result[0] == letter) ? own : static_cast<char>(own - 'A' + 'a');
    return result;
}

}  // namespace clinic
