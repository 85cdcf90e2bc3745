#pragma once
// Decisions of the window that do not depend on a toolkit: what the caption
// shows after an open, what a click on a tree node does, what becomes of a
// trial whose file changed while a command read it.
#include <optional>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"

namespace app {

inline constexpr const char* kDesignCaption = "Kelvane";

// The file's path after a successful open; the design caption after a failed
// one, so that the caption never names a file that is not open.
std::string CaptionAfterOpen(int openResult, const std::string& path);

// The command a tree node stands for when it is double-clicked.
enum class NodeCommand { None, GroupAndAllParams, GroupAndParam, PointData, AnalogData };

// What a click on a node copies into the name boxes (a box left unset keeps
// its text), and what a double-click then runs.
struct NodeChoice {
    std::optional<std::string> group;
    std::optional<std::string> param;
    std::optional<std::string> pointLabel;
    std::optional<std::string> analogLabel;
    NodeCommand command = NodeCommand::None;
};

// The choice for the selected node, given by its texts from the top level
// down to it; an empty path (no selected node) chooses nothing.
NodeChoice ChooseForNode(const std::vector<std::string>& path);

// After a command has read the trial: when its file changed meanwhile, the
// trial is closed and the message for the box returned (the window then
// drops the command's report: pane, tree and output file); "" while the file
// is as it was opened.
std::string CloseTrialIfChanged(c3d::modKelvane& trial);

}  // namespace app
