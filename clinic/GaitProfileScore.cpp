/*
 * Compares a side's mean curves with the normal means and condenses the differences into one score
 * per variable, one per side and one overall. The variable table sets the order: the same index
 * selects the variable, its curve and its score in each array, so callers must fill their curves
 * in that order.
 */
#include "clinic/GaitProfileScore.h"

#include <cmath>
#include <vector>

namespace clinic {
namespace {

constexpr std::array<GaitVariable, kGaitVariableCount> kVariables{{
    {"Pelvic Tilt", "PelvisAngles", 1, true},
    {"Pelvic Obliquity", "PelvisAngles", 2, true},
    {"Pelvic Rotation", "PelvisAngles", 3, true},
    {"Hip Flexion", "HipAngles", 1, false},
    {"Hip Abduction", "HipAngles", 2, false},
    {"Hip Rotation", "HipAngles", 3, false},
    {"Knee Flexion", "KneeAngles", 1, false},
    {"Ankle Dorsiflexion", "AnkleAngles", 1, false},
    {"Foot Progression", "FootProgressAngles", 3, false},
}};

// Squares are averaged before the root, so large scores weigh more: 3 and 4 give 3.54, not 3.5.
std::optional<double> RootMeanSquare(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double squares = 0;
    for (double v : values) squares += v * v;
    return std::sqrt(squares / static_cast<double>(values.size()));
}

void AddScores(const SideProfile& side, bool withPelvis, std::vector<double>& scores) {
    for (std::size_t v = 0; v < kGaitVariableCount; ++v)
        if (side.Scores[v] && (withPelvis || !kVariables[v].Pelvic)) scores.push_back(*side.Scores[v]);
}

// One scored pelvic variable is enough.
bool HasPelvis(const SideProfile& side) {
    for (std::size_t v = 0; v < kGaitVariableCount; ++v)
        if (kVariables[v].Pelvic && side.Scores[v]) return true;
    return false;
}

}  // namespace

std::span<const GaitVariable, kGaitVariableCount> GaitProfileVariables() { return kVariables; }

double GaitVariableScore(const CycleCurve& curve, const CycleCurve& normMean) {
    double squares = 0;
    for (std::size_t j = 0; j < curve.size(); ++j) {
        const double d = static_cast<double>(curve[j]) - static_cast<double>(normMean[j]);
        squares += d * d;
    }
    return std::sqrt(squares / static_cast<double>(curve.size()));
}

SideProfile ScoreSide(const SideCurves& curves, const NormalData& norms) {
    SideProfile side;
    std::vector<double> scores;
    for (std::size_t v = 0; v < kGaitVariableCount; ++v) {
        const NormCurve* norm = norms.Find(kVariables[v].Label, kVariables[v].Component);
        // A variable lacking its curve or norm is left out of the mean rather than counted as
        // zero, so a GPS may rest on fewer than nine scores.
        if (!curves[v] || !norm) continue;
        side.Scores[v] = GaitVariableScore(*curves[v], norm->Curve.Mean);
        scores.push_back(*side.Scores[v]);
    }
    side.Gps = RootMeanSquare(scores);
    side.Variables = static_cast<int>(scores.size());
    return side;
}

GaitProfile ScoreProfile(const SideCurves& left, const SideCurves& right, const NormalData& norms) {
    GaitProfile profile{ScoreSide(left, norms), ScoreSide(right, norms), std::nullopt};
    std::vector<double> scores;
    AddScores(profile.Left, true, scores);
    // The right side's pelvic scores enter only when the left has none. With both sides complete,
    // the overall score covers 9 + 6 = 15 values.
    AddScores(profile.Right, !HasPelvis(profile.Left), scores);
    profile.Overall = RootMeanSquare(scores);
    return profile;
}

}  // namespace clinic
