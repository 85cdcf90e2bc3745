#include "clinic/ControlScores.h"

#include <cmath>

#include <gtest/gtest.h>

namespace clinic {
namespace {

// Stride s of a variable: a wave whose size and level differ from stride to stride.
CycleCurve Stride(int variable, int s) {
    CycleCurve c{};
    for (std::size_t j = 0; j < c.size(); ++j)
        c[j] = static_cast<float>((3 + variable + s % 3) * std::sin(static_cast<double>(j) * 0.12 + s) + s * 0.7);
    return c;
}

TEST(ControlScores, AreTheControlStridesOwnScoresAgainstTheirMean) {
    constexpr int kStrides = 7;
    const auto variables = GaitProfileVariables();
    NormalDataBuilder builder;
    for (int s = 0; s < kStrides; ++s)
        for (std::size_t v = 0; v < kGaitVariableCount; ++v)
            if (v != 8)  // no foot progression
                builder.Add("trial", "L" + std::string(variables[v].Label), variables[v].Component,
                            Stride(static_cast<int>(v), s));
    const NormalData norms(builder.Finish());

    // Each stride scored as a side of its own against the norms: the root mean square over the strides.
    std::array<double, kGaitVariableCount> squares{};
    double gpsSquares = 0;
    for (int s = 0; s < kStrides; ++s) {
        SideCurves stride;
        for (std::size_t v = 0; v < 8; ++v) stride[v] = Stride(static_cast<int>(v), s);
        const SideProfile scored = ScoreSide(stride, norms);
        for (std::size_t v = 0; v < 8; ++v) squares[v] += *scored.Scores[v] * *scored.Scores[v];
        gpsSquares += *scored.Gps * *scored.Gps;
    }
    const ControlProfile reference = ControlScores(norms);
    for (std::size_t v = 0; v < 8; ++v) EXPECT_NEAR(*reference.Scores[v], std::sqrt(squares[v] / kStrides), 1e-4);
    EXPECT_FALSE(reference.Scores[8]);
    EXPECT_NEAR(*reference.Gps, std::sqrt(gpsSquares / kStrides), 1e-4);
    EXPECT_FALSE(ControlScores(NormalData({})).Gps);
}

}  // namespace
}  // namespace clinic
