#pragma once
// The tree's right-click menu as both toolkits show it: the node's pictures,
// then (after a separator) its event rules, each rule checkable with the
// chosen one checked.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/window/EventMenu.h"
#include "app/window/PlotMenu.h"

namespace app {

struct TreeMenuEntry {
    std::string Caption;
    bool SeparatorBefore = false;
    // A rule: whether it is the chosen one; nothing for a picture.
    std::optional<bool> Checked;
    std::variant<plot::PlotRequest, c3d::EventMethod> Choice;
};

std::vector<TreeMenuEntry> TreeMenu(const std::vector<PlotMenuEntry>& pictures,
                                    const std::vector<EventMenuEntry>& rules);

}  // namespace app
