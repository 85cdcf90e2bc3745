/*
 * Closes a trial whose file changed, asking about the file only while a trial is open.
 */
#include "app/window/TrialChange.h"

namespace app {

std::string CloseTrialIfChanged(c3d::modKelvane& trial) {
    if (!trial.IsOpen() || !trial.FileChanged()) return "";
    trial.CloseC3dFile();
    return c3d::OpenResultMessage(c3d::kOpenFileChanged);
}

}  // namespace app
