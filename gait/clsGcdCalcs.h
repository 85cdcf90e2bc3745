#pragma once
// Per-stride gait results: the single-value measures, the 51-sample
// normalized curves of a label, and the GCD file of each valid stride.
//
// Strides are addressed by their 1-based index in the trial's ValidStrides.
// The class reads the trial through a TrialSplines owned by the caller, which
// lives for one command, so nothing is read or fitted twice within it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "c3d/OneBased.h"
#include "gait/TrialSplines.h"
#include "text/ReportSink.h"

namespace gait {

inline constexpr int kCurveSamples = 51;
// The markers a stride's lengths and speed are splined from: the left and the right toe.
inline constexpr std::array<std::string_view, 2> kMeasureToes = {"LTOE", "RTOE"};

struct NormalizedSample {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float Time = 0;
};

// Samples 1..51 at 0 %, 2 %, ... 100 % of the stride.
using NormalizedCurve = c3d::OneBased<NormalizedSample>;

struct StrideMeasures {
    int32_t ProgressionAxis = 0;  // 1 along X, 2 along Y, 0 without toe markers
    c3d::SideCode Side = c3d::SideCode::None;
    int32_t Number = 0;
    float Stridetime = 0;
    float Cadence = 0;
    float Speed = 0;
    float StepTimePct = 0;
    float OppositeFootOffPct = 0;
    float OppositeFootStrikePct = 0;
    float SameFootOffPct = 0;
    float SingleSupportPct = 0;
    float DoubleSupportPct = 0;
    float StrideLength = 0;
    float StepLength = 0;
    float VideoRate = 0;
};

// One row of the GCD curve table: the label (after the side letter), its
// alternative, the keys of the walking-direction, other horizontal and Z
// components ("" writes no section), and the factor of the values.
struct GcdCurveRow {
    std::string_view Label;
    std::string_view AlternativeLabel;
    std::array<std::string_view, 3> Keys;
    float Factor = 1.0f;
};

// The 28 rows in writing order.
std::span<const GcdCurveRow> GcdCurveTable();

// The GCD file of a stride: the C3D path without a ".c3d" ending (in any
// letter case; any other path is kept whole), "-", the side's first letter,
// the stride number, ".gcd".
std::string GcdFileName(const std::string& c3dPath, c3d::SideCode side, int number);

// Outcome of writing one GCD file; Reason says why it was not written.
struct GcdWriteResult {
    bool Written = false;
    std::string Reason;
};

class clsGcdCalcs {
  public:
    explicit clsGcdCalcs(TrialSplines& splines) : splines_(splines) {}

    const c3d::modKelvane& Trial() const { return splines_.Trial(); }
    int ValidStrideCount() const;

    bool HasPelvisAngles();
    // Fewer than 11 of the 51 knee moment samples along the walking direction
    // are near zero.
    bool KneeMomentIsValid(int strideIndex);

    // The GCD file of the stride, beside the trial's file.
    std::string StrideGcdFileName(int strideIndex) const;
    // The stride ends on a frame past those a file cut short holds: its
    // curves and measures would be made of the zeros that stand for them.
    bool StrideReachesPastFileEnd(int strideIndex) const;
    // Writes the stride's file under the name, replacing an existing file;
    // whether to replace one is the caller's question.
    GcdWriteResult WriteStrideGcdFile(int strideIndex, const std::string& fileName);

    // 51 zero samples when the label is not a point of the trial.
    NormalizedCurve GetNormalizedCurve(std::string_view label, int strideIndex);
    StrideMeasures GetStrideMeasures(int strideIndex);

    // Writes the whole file beside a temporary name, then puts it in place:
    // a file that fails is never left half-written under its name.
    GcdWriteResult WriteGcdFile(const std::string& fileName, int strideIndex, const std::string& keyPrefix,
                                char sideLetter);
    // The sections of one table row, taken from the side letter + label, else
    // the side letter + alternative label; nothing when neither exists.
    void WriteCurveSections(text::ReportSink& file, int strideIndex, const std::string& keyPrefix, char sideLetter,
                            int firstComponent, int secondComponent, int thirdComponent, const GcdCurveRow& row);

  private:
    const c3d::ValidStride& Stride(int strideIndex) const;

    TrialSplines& splines_;
};

}  // namespace gait
