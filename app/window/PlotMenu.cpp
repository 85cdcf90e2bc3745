/*
 * Decides which plot a tree node or the start-up setting asks for, giving both as a PlotRequest.
 * Depth tells the nodes apart: the top level gives the report, and the third level under LABELS
 * gives a label's plots.
 */
#include "app/window/PlotMenu.h"

#include "text/Strings.h"

namespace app {

namespace {

constexpr std::string_view kNormalizedSuffix = ":normalized";

}  // namespace

std::vector<PlotMenuEntry> PlotMenuFor(const std::vector<std::string>& nodePath) {
    // An empty path, with no node chosen, also gets the report.
    if (nodePath.size() <= 1) return {{"Gait report", {plot::PlotKind::Report, ""}}};
    if (nodePath.size() != 3 || text::NameKey(nodePath[1]) != "LABELS") return {};
    const std::string group = text::NameKey(nodePath[0]);
    const std::string& label = nodePath[2];
    if (group == "POINT")
        return {{"Plot over time", {plot::PlotKind::OverTime, label}},
                {"Plot normalized per stride", {plot::PlotKind::Normalized, label}}};
    if (group == "ANALOG") return {{"Plot over time", {plot::PlotKind::OverTime, label}}};
    return {};
}

std::optional<plot::PlotRequest> PlotSetting(std::string_view setting) {
    if (setting.empty()) return std::nullopt;
    // The strict comparison needs at least one character before the suffix: LABEL:normalized gives
    // LABEL per stride, while :normalized alone is itself taken as a label over time.
    if (setting.size() > kNormalizedSuffix.size() &&
        text::NameKey(setting.substr(setting.size() - kNormalizedSuffix.size())) == text::NameKey(kNormalizedSuffix))
        return plot::PlotRequest{plot::PlotKind::Normalized,
                                 std::string(setting.substr(0, setting.size() - kNormalizedSuffix.size()))};
    return plot::PlotRequest{plot::PlotKind::OverTime, std::string(setting)};
}

}  // namespace app
