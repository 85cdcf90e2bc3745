#pragma once
// What a window does after a command has read the open trial, the same in
// every toolkit: a trial whose file changed meanwhile is closed, its report
// is not kept (pane and output file emptied by the window), and the message
// is shown in a box.
#include <string>

#include "c3d/modKelvane.h"

namespace app {

// Closes the trial when its file changed and returns the message for the box;
// "" while the file is as it was opened.
std::string CloseTrialIfChanged(c3d::modKelvane& trial);

}  // namespace app
