#pragma once
// Settings for tests and for looking at the window, read once at start-up:
// KELVANE_CLICK=<button name> clicks that button once after Form_Load,
// KELVANE_SCREENSHOT=FILE.png then saves a picture of the window,
// KELVANE_QUIT_AFTER_LOAD=1 then closes the window as cmdExit does.
#include <string>

namespace app {

class frmKelvane;

struct StartupActions {
    std::string click;
    std::string screenshot;
    bool quitAfterLoad = false;

    static StartupActions FromEnvironment();
    // Returns false when a setting could not be carried out (told on stderr).
    bool Run(frmKelvane& window) const;
};

}  // namespace app
