/*
 * Scores the control strides against their own mean, one variable at a time, then combines the
 * variables that have norms into one GPS.
 */
#include "clinic/ControlScores.h"

#include <cmath>

namespace clinic {

ControlProfile ControlScores(const NormalData& norms) {
    ControlProfile profile;
    const auto variables = GaitProfileVariables();
    double squares = 0;
    int present = 0;
    for (std::size_t v = 0; v < kGaitVariableCount; ++v) {
        const NormCurve* norm = norms.Find(variables[v].Label, variables[v].Component);
        if (!norm || norm->Strides < 1) continue;
        const double n = norm->Strides;
        double meanSquare = 0;
        for (const float sd : norm->Curve.Sd) meanSquare += static_cast<double>(sd) * sd;
        // Undoes the n - 1 of the sample SD: an SD of 2 over 5 strides gives 4 x 4 / 5 = 3.2.
        meanSquare *= (n - 1) / n / static_cast<double>(norm->Curve.Sd.size());
        profile.Scores[v] = std::sqrt(meanSquare);
        squares += meanSquare;
        ++present;
    }
    if (present > 0) profile.Gps = std::sqrt(squares / present);
    return profile;
}

}  // namespace clinic
