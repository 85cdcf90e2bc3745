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
        strings.emplace_back(r.CharValues[flat]);
    });
    return strings;
}

}  // namespace

bool IsLabelGroup(const std::string& groupName) {
    const std::string key = text::Upper(groupName);
    return key == "POINT" || key == "ANALOG";
}

ParamOutline BuildParamOutline(const c3d::modKelvane& trial, bool withLabels) {
    ParamOutline outline;
    // Parameters by group number, in file order. The walk reads names only;
    // values are read for the label lists alone.
    std::array<std::vector<OutlineParameter>, 256> parameters;
    std::array<bool, 256> listed{};
    trial.WalkParamSection(false, [&](const c3d::ParamRecord& r, int32_t position) {
        if (r.Kind == c3d::kKindParameter) parameters[r.GroupNumber].push_back({r.Name, position, {}});
        // A file that repeats a group record is malformed: its first record is the group.
        if (r.Kind == c3d::kKindGroup && !std::exchange(listed[r.GroupNumber], true))
            outline.push_back({trial.ReadParamRecord(position), {}});
        return true;
    });
    for (OutlineGroup& group : outline) {
        group.Parameters = std::move(parameters[group.Record.GroupNumber]);
        if (!withLabels || !IsLabelGroup(group.Record.Name)) continue;
        for (OutlineParameter& parameter : group.Parameters) {
            if (text::Upper(parameter.Name) != "LABELS") continue;
            const c3d::ParamRecord labels = trial.ReadParamRecord(parameter.Position);
            if (labels.DataType == c3d::kTypeChar) parameter.Labels = ListingOrder(labels);
        }
    }
    return outline;
}

}  // namespace app
