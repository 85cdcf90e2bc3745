// Reading the start-up settings.
#include "app/window/StartupSettings.h"

#include <cstdlib>

#include "app/window/PlotMenu.h"

namespace app {

namespace {
// Keeps an unset variable apart from one set to empty text: nullopt against an empty string.
std::optional<std::string> Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
}  // namespace

// A dot inside a folder name is no extension: with a.b/shot the dot at 1 lies before the slash at
// 3, so -plot.png is appended.
std::string PlotScreenshotPath(const std::string& screenshot) {
    const std::size_t dot = screenshot.rfind('.');
    const std::size_t slash = screenshot.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return screenshot + "-plot.png";
    return screenshot.substr(0, dot) + "-plot" + screenshot.substr(dot);
}

StartupSettings StartupSettings::FromEnvironment() {
    StartupSettings settings;
    const std::pair<const char*, const char*> boxes[] = {
        {"txtGroup", "KELVANE_GROUP"},
        {"txtParam", "KELVANE_PARAM"},
        {"txtPointLabel", "KELVANE_POINT_LABEL"},
        {"txtAnalogLabel", "KELVANE_ANALOG_LABEL"},
    };
    // An unset variable leaves its box out, while an empty one is listed and so clears the box.
    for (const auto& [box, name] : boxes)
        if (std::optional<std::string> text = Setting(name)) settings.boxes.emplace_back(box, *text);
    settings.click = Setting("KELVANE_CLICK").value_or("");
    settings.plot = PlotSetting(Setting("KELVANE_PLOT").value_or(""));
    settings.screenshot = Setting("KELVANE_SCREENSHOT").value_or("");
    // Only the exact text 1 counts; an unset variable compares unequal.
    settings.quitAfterLoad = Setting("KELVANE_QUIT_AFTER_LOAD") == "1";
    settings.answer = Setting("KELVANE_ANSWER").value_or("");
    return settings;
}

// The result can hold an empty string, which differs from nullopt: the run is unattended but no
// button was named.
std::optional<std::string> StartupSettings::UnattendedAnswer() const {
    return quitAfterLoad ? std::optional<std::string>(answer) : std::nullopt;
}

}  // namespace app
