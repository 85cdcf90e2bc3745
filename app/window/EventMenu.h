#pragma once
// The choice of the rule that gives the open trial its events, in the window:
// on the tree's EVENT group node a menu of the three rules, the chosen one
// marked, and the KELVANE_EVENTS setting that chooses before the first open.
// The window's layout stays as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "c3d/events/EventChoice.h"

namespace app {

struct EventMenuEntry {
    std::string Caption;
    c3d::EventMethod Method;
    bool Chosen;
};

// nodePath: the texts from the top-level node down to the clicked one; the
// entries only on the EVENT group's own node.
std::vector<EventMenuEntry> EventMenuFor(const std::vector<std::string>& nodePath, c3d::EventMethod chosen);

// standard, any or found; nothing for an empty or unknown setting.
std::optional<c3d::EventMethod> EventSetting(const char* setting);

}  // namespace app
