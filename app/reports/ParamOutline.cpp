#include "app/reports/ParamOutline.h"

#include <array>
#include <utility>

#include "text/Strings.h"

namespace app {

namespace {

// The strings of a character parameter in listing order: the first index
// outermost, the last changing fastest.
std::vector<std::string> ListingOrder(const c3d::ParamRecord& r) {
    std::vector<std::string> strings;
    r.ForEachInListingOrder(6, r.CharValues.size(), [&](const std::array<int, 7>&, std::size_t flat) {
        strings.push_back(r.CharValues[flat]);
    });
    return strings;
}

}  // namespace

bool IsLabelGroup(const std::string& groupName) {
    const std::string key = text::Upper(groupName);
    return key == "POINT" || key == "ANALOG";
}

ParamOutline BuildParamOutline(const c3d::modKelvane& trial) {
    ParamOutline outline;
    // Parameters by group number, in file order; a group number may be
    // shared by more than one group record, and each of them lists them all.
    std::array<std::vector<OutlineParameter>, 256> parameters;
    trial.WalkParamSection(true, [&](c3d::ParamRecord& r, int32_t position) {
        if (r.Kind == c3d::kKindGroup) outline.push_back({std::move(r), {}});
        if (r.Kind != c3d::kKindParameter) return true;
        OutlineParameter parameter{r.Name, position, {}};
        if (r.DataType == c3d::kTypeChar && text::Upper(r.Name) == "LABELS") parameter.Labels = ListingOrder(r);
        parameters[r.GroupNumber].push_back(std::move(parameter));
        return true;
    });
    for (OutlineGroup& group : outline) {
        group.Parameters = parameters[group.Record.GroupNumber];
        if (IsLabelGroup(group.Record.Name)) continue;
        for (OutlineParameter& parameter : group.Parameters) parameter.Labels.clear();
    }
    return outline;
}

}  // namespace app
