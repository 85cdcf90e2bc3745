#pragma once
// The pictures the tree offers: on a point label over time and per stride,
// on an analog label over time, on a group node (the tree's top) the gait
// report; and the KELVANE_PLOT setting that asks for one after load.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/PlotRequest.h"

namespace app {

struct PlotMenuEntry {
    std::string Caption;
    plot::PlotRequest Request;
};

// nodePath: the texts from the top-level node down to the clicked one.
std::vector<PlotMenuEntry> PlotMenuFor(const std::vector<std::string>& nodePath);

// LABEL or LABEL:normalized; nothing for an empty setting.
std::optional<plot::PlotRequest> PlotSetting(std::string_view setting);

}  // namespace app
