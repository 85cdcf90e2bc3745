// Reading the start-up settings; carrying them out is StartupActions.cpp.
#include <cstdlib>

#include "app/window/StartupActions.h"

namespace app {

namespace {
std::optional<std::string> Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
}  // namespace

StartupActions StartupActions::FromEnvironment() {
    StartupActions actions;
    const std::pair<const char*, const char*> boxes[] = {
        {"txtGroup", "KELVANE_GROUP"},
        {"txtParam", "KELVANE_PARAM"},
        {"txtPointLabel", "KELVANE_POINT_LABEL"},
        {"txtAnalogLabel", "KELVANE_ANALOG_LABEL"},
    };
    for (const auto& [box, name] : boxes)
        if (std::optional<std::string> text = Setting(name)) actions.boxes.emplace_back(box, *text);
    actions.click = Setting("KELVANE_CLICK").value_or("");
    actions.plot = Setting("KELVANE_PLOT").value_or("");
    actions.screenshot = Setting("KELVANE_SCREENSHOT").value_or("");
    actions.quitAfterLoad = Setting("KELVANE_QUIT_AFTER_LOAD") == "1";
    actions.answer = Setting("KELVANE_ANSWER").value_or("");
    return actions;
}

std::optional<std::string> StartupActions::UnattendedAnswer() const {
    return quitAfterLoad ? std::optional<std::string>(answer) : std::nullopt;
}

}  // namespace app
