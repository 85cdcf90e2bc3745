#pragma once
// Which picture of which label: the one thing the command line, the tree's
// menu and the start-up setting each ask for. Plain types only, so that code
// without Qt can name a picture too.
#include <string>

namespace plot {

enum class PlotKind { OverTime, Normalized, Report };

struct PlotRequest {
    PlotKind Kind = PlotKind::OverTime;
    std::string Label;      // "" for the report
    bool Clinical = false;  // the report's stride table by capture software's definitions
};

}  // namespace plot
