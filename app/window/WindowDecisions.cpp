/*
 * Turns an open result, a tree path or a changed file into plain values that a window can apply,
 * without touching a control itself.
 */
#include "app/window/WindowDecisions.h"

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace app {

std::string CaptionAfterOpen(int openResult, const std::string& path) {
    return openResult == c3d::kOpenOk ? path : kDesignCaption;
}

NodeChoice ChooseForNode(const std::vector<std::string>& path) {
    NodeChoice choice;
    switch (path.size()) {
        case 1:
            choice.group = path[0];
            // Set to empty rather than left unset, so the parameter box is cleared of a name from
            // another group.
            choice.param = "";
            choice.command = NodeCommand::GroupAndAllParams;
            break;
        case 2:
            choice.group = path[0];
            choice.param = path[1];
            choice.command = NodeCommand::GroupAndParam;
            break;
        case 3:
            // Another top-level group leaves the boxes unset and the command None, so nothing is
            // copied or run.
            if (const std::string group = text::Upper(path[0]); group == "POINT") {
                choice.pointLabel = path[2];
                choice.command = NodeCommand::PointData;
            } else if (group == "ANALOG") {
                choice.analogLabel = path[2];
                choice.command = NodeCommand::AnalogData;
            }
            break;
        default: break;
    }
    return choice;
}

std::string CloseTrialIfChanged(c3d::modKelvane& trial) {
    // The order matters: FileChanged is asked only of an open trial.
    if (!trial.IsOpen() || !trial.FileChanged()) return "";
    trial.CloseC3dFile();
    return c3d::OpenResultMessage(c3d::kOpenFileChanged);
}

}  // namespace app
