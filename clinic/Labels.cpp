#include "clinic/Labels.h"

#include "clinic/Parameters.h"
#include "text/Strings.h"

namespace clinic {

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

LabelKind PointLabelKind(const c3d::modKelvane& trial, std::string_view label) {
    const std::string key = text::NameKey(label);
    struct Kind {
        std::string_view List, UnitName, Suffix;
        bool Joint;
        LabelQuantity Quantity;
    };
    static constexpr Kind kKinds[] = {
        {"ANGLES", "ANGLE_UNITS", "ANGLES", true, LabelQuantity::Angle},
        {"MOMENTS", "MOMENT_UNITS", "MOMENT", true, LabelQuantity::Moment},
        {"POWERS", "POWER_UNITS", "POWER", true, LabelQuantity::Power},
        {"FORCES", "FORCE_UNITS", "FORCE", false, LabelQuantity::Force},
    };
    for (const Kind& k : kKinds)
        if (PointListHolds(trial, k.List, key) || EndsWith(key, k.Suffix))
            return {TextParameter(trial, "POINT", k.UnitName).value_or(""), k.Joint, k.Quantity};
    return {TextParameter(trial, "POINT", "UNITS").value_or(""), false};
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
    result[0] = (result[0] == letter) ? own : static_cast<char>(own - 'A' + 'a');
    return result;
}

}  // namespace clinic
