#pragma once
// The lab's normal data behind the curves: a grey band of mean ± 1 SD under
// each panel whose label and component the norms hold, its label and n in
// the legend, and the report's Movement Analysis Profile page.
#include <array>
#include <optional>
#include <string>

#include "clinic/ControlScores.h"
#include "clinic/Curves.h"

namespace plot {

struct NormBand {
    std::string Label;  // the norms' pooled label; "" when they hold none of the panel's
    int Strides = 0;
    std::array<std::optional<clinic::MeanAndSd>, 3> Components;
};

// The report's last page: the trial's scores and the controls' own.
struct MovementProfile {
    clinic::GaitProfile Trial;
    clinic::ControlProfile Controls;
    std::string NormsName;  // the normal data's file name
};

}  // namespace plot
