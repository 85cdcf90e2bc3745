/*
 * Joins pictures and event rules into one list, each entry carrying its request or method in
 * Choice.
 */
#include "app/window/TreeMenu.h"

namespace app {

std::vector<TreeMenuEntry> TreeMenu(const std::vector<PlotMenuEntry>& pictures,
                                    const std::vector<EventMenuEntry>& rules) {
    std::vector<TreeMenuEntry> entries;
    for (const PlotMenuEntry& picture : pictures)
        entries.push_back({picture.Caption, false, std::nullopt, picture.Request});
    // Comparing addresses finds the first rule, which works because the loop takes references, not
    // copies.
    for (const EventMenuEntry& rule : rules)
        entries.push_back({rule.Caption, !pictures.empty() && &rule == &rules.front(), rule.Chosen, rule.Method});
    return entries;
}

}  // namespace app
