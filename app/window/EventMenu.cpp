/*
 * Builds the EVENT node's menu from one fixed table of rules, marking the chosen one, and turns
 * the setting's text into a method.
 */
#include "app/window/EventMenu.h"

#include "text/Strings.h"

namespace app {

namespace {

struct Rule {
    const char* caption;
    c3d::EventMethod method;
};

constexpr Rule kRules[] = {
    {"Events: EVENT group (Left/Right, Foot Strike/Foot Off)", c3d::EventMethod::EventGroup},
    {"Events: any writer's convention", c3d::EventMethod::AnyWriter},
    {"Events: found from plates and markers (proposals)", c3d::EventMethod::Found},
};

}  // namespace

std::vector<EventMenuEntry> EventMenuFor(const std::vector<std::string>& nodePath, c3d::EventMethod chosen) {
    // Only a path of one text can be the group's own node, so its parameters get no entries.
    if (nodePath.size() != 1 || text::NameKey(nodePath[0]) != "EVENT") return {};
    std::vector<EventMenuEntry> entries;
    for (const Rule& rule : kRules) entries.push_back({rule.caption, rule.method, rule.method == chosen});
    return entries;
}

std::optional<c3d::EventMethod> EventSetting(const char* setting) {
    // A null pointer, as getenv gives for an unset variable, must not reach Trim.
    if (!setting) return std::nullopt;
    return c3d::EventMethodNamed(text::Trim(setting));
}

}  // namespace app
