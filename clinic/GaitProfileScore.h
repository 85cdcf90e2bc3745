#pragma once
// The Gait Profile Score and its Movement Analysis Profile (Baker et al.
// 2009). A variable's Gait Variable Score is the root mean square, over the
// cycle's 51 samples, of the difference between the side's mean curve and
// the normal mean. A side's GPS is the root mean square of its variables'
// scores; the overall GPS that of both sides' scores with the pelvic
// variables counted once (the left side's, or the right's where the left
// has none), as in the paper.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "clinic/Curves.h"
#include "clinic/NormalData.h"

namespace clinic {

struct GaitVariable {
    std::string_view Name;
    std::string_view Label;  // after the side letter, as the common clinical models name it
    int Component = 1;
    bool Pelvic = false;
};

inline constexpr std::size_t kGaitVariableCount = 9;
// Pelvic tilt, obliquity, rotation; hip flexion, abduction, rotation; knee
// flexion; ankle dorsiflexion; foot progression.
std::span<const GaitVariable, kGaitVariableCount> GaitProfileVariables();

double GaitVariableScore(const CycleCurve& curve, const CycleCurve& normMean);

// A side's mean curve of each variable, nothing where the trial lacks it.
using SideCurves = std::array<std::optional<CycleCurve>, kGaitVariableCount>;

struct SideProfile {
    std::array<std::optional<double>, kGaitVariableCount> Scores;  // nothing without curve or norm
    std::optional<double> Gps;                                     // nothing without any score
    int Variables = 0;                                             // scores present
};

struct GaitProfile {
    SideProfile Left;
    SideProfile Right;
    std::optional<double> Overall;
};

SideProfile ScoreSide(const SideCurves& curves, const NormalData& norms);
GaitProfile ScoreProfile(const SideCurves& left, const SideCurves& right, const NormalData& norms);

}  // namespace clinic
