#pragma once
// The start-up settings carried out on the Qt window.
#include "app/window/StartupSettings.h"

namespace app {

class frmKelvane;

// Returns false when a setting could not be carried out (told on stderr).
bool RunStartupSettings(const StartupSettings& settings, frmKelvane& window);

}  // namespace app
