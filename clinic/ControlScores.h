#pragma once
// How far a lab's own control strides lie from their normal mean: the
// reference line of the Movement Analysis Profile. Each variable's score is
// the root mean square over the control strides of their Gait Variable
// Score against the norm mean, and the GPS the root mean square over the
// strides of their GPS. Both follow from the table's SDs alone: over n
// strides the mean square deviation at a sample is sd^2 (n - 1) / n.
#include <array>
#include <optional>

#include "clinic/GaitProfileScore.h"

namespace clinic {

struct ControlProfile {
    std::array<std::optional<double>, kGaitVariableCount> Scores;  // nothing where the norms lack the variable
    std::optional<double> Gps;                                     // of one side's variables present
};

ControlProfile ControlScores(const NormalData& norms);

}  // namespace clinic
