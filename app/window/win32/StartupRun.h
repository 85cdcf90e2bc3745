#pragma once
// The start-up settings carried out on the Win32 window.
#include "app/window/StartupSettings.h"

namespace app::win32 {

class MainWindow;

// Returns false when a setting could not be carried out (told on stderr).
bool RunStartupSettings(const StartupSettings& settings, MainWindow& window);

}  // namespace app::win32
