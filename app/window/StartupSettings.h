#pragma once
// Settings for scripted runs and for looking at the window, read once at
// start-up; each toolkit's window carries them out (StartupRun.h):
// KELVANE_GROUP, KELVANE_PARAM, KELVANE_POINT_LABEL, KELVANE_ANALOG_LABEL
//   fill the four name boxes after Form_Load,
// KELVANE_CLICK=<button name> then clicks that button once,
// KELVANE_PLOT=LABEL[:normalized] then opens the label's plot window,
// KELVANE_SCREENSHOT=FILE.png then saves a picture of the window, and of
//   the plot window, when one is open, as FILE-plot.png,
// KELVANE_QUIT_AFTER_LOAD=1 then closes the window as cmdExit does; in such
//   a run no box waits: each is answered by its default button, or by the
//   button KELVANE_ANSWER=<caption> names, and its text goes to stderr.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plot/PlotRequest.h"

namespace app {

// FILE.png gives FILE-plot.png.
std::string PlotScreenshotPath(const std::string& screenshot);

struct StartupSettings {
    // (box name, text) for each box to fill, in the window's order.
    std::vector<std::pair<std::string, std::string>> boxes;
    std::string click;
    std::optional<plot::PlotRequest> plot;
    std::string screenshot;
    bool quitAfterLoad = false;
    std::string answer;

    static StartupSettings FromEnvironment();
    // The answer every box gets in this run; nullopt when boxes wait for a person.
    std::optional<std::string> UnattendedAnswer() const;
};

}  // namespace app
