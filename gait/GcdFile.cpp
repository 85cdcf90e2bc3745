// The GCD file writer of clsGcdCalcs.
#include <span>

#include "gait/StrideMeasureTable.h"
#include "gait/clsGcdCalcs.h"
#include "platform/AtomicFile.h"
#include "text/NumberText.h"
#include "text/Strings.h"

namespace gait {

namespace {

// Downstream readers expect a period whatever the user's locale.
constexpr char kGcdDecimalSeparator = '.';
constexpr std::string_view kValuePattern = "0.0###########";
// In upper case because GcdFileName raises the end of the path to upper case before comparing.
constexpr std::string_view kC3dEnding = ".C3D";

// The single nearest 0.001: moments are written in these units.
constexpr float kMomentFactor = 0.001f;

// Row order is section order in the file. Each label gets the side letter in front, and the second
// name is tried when the first is no point of the trial: "TrunkAngles" for side L looks up
// "LTrunkAngles", then "LSpineAngles". A key's position chooses the component: walking direction,
// other horizontal, then Z, so the power rows, with only a third key, write Z alone. A moment of
// 850 is written as about 0.85 through kMomentFactor.
constexpr GcdCurveRow kCurveTable[] = {
    {"WristAngles", "", {"WristFlexExt", "WristUlRadDeviation", ""}, 1.0f},
    {"ElbowAngles", "", {"ElbowFlexExt", "", "ElbowProSup"}, 1.0f},
    {"HeadAngles", "", {"HeadFlexExt", "HeadLateralBend", "HeadRotation"}, 1.0f},
    {"ShoulderAngles", "", {"ShoulderFlexExt", "ShoulderAbAdduct", "ShoulderRotation"}, 1.0f},
    {"TrunkAngles", "SpineAngles", {"TrunkFlexExt", "TrunkLateralBend", "TrunkRotation"}, 1.0f},
    {"TrunkAbsAngles", "ThoraxAngles", {"TrunkFlexExtAbs", "TrunkLateralBendAbs", "TrunkRotationAbs"}, 1.0f},
    {"PelvisAnglesRab", "", {"PelvicTiltRab", "PelvicObliquityRab", "PelvicRotationRab"}, 1.0f},
    {"PelvisAnglesBaker", "", {"PelvicTiltBaker", "PelvicObliquityBaker", "PelvicRotationBaker"}, 1.0f},
    {"AbsAnkleAngle", "", {"AnkleFlexExtAbs", "", ""}, 1.0f},
    {"PelvisAngles", "", {"PelvicTilt", "PelvicObliquity", "PelvicRotation"}, 1.0f},
    {"HipAngles", "", {"HipFlexExt", "HipAbAdduct", "HipRotation"}, 1.0f},
    {"KneeAngles", "", {"KneeFlexExt", "KneeValgVar", "KneeRotation"}, 1.0f},
    {"AnkleAngles", "", {"DorsiPlanFlex", "", "FootRotation"}, 1.0f},
    {"FootProgressAngles", "", {"", "", "FootProgression"}, 1.0f},
    {"TIBA", "", {"TibiaTilt", "TibiaObliquity", "TibiaRotation"}, 1.0f},
    {"ANKA", "", {"AnkleComplexDorsiPlanFlex", "AnkleComplexValgVar", "AnkleComplexRotation"}, 1.0f},
    {"HFGA", "", {"HindFootTilt", "HindFootObliquity", ""}, 1.0f},
    {"MDFA", "", {"MidFootDorsiPlanFlex", "MidFootSupPron", "MidFootAbAdduct"}, 1.0f},
    {"FFGA", "", {"ForeFootTilt", "", ""}, 1.0f},
    {"HLXA", "", {"HalDorsiPlanFlex", "HalValgVar", ""}, 1.0f},
    {"Supination", "", {"LeftSupination", "RightSupination", ""}, 1.0f},
    {"Skew", "", {"LeftSkew", "RightSkew", ""}, 1.0f},
    {"HipMoment", "", {"HipFlexExtMoment", "HipAbAdductMoment", "HipRotationMoment"}, kMomentFactor},
    {"KneeMoment", "", {"KneeFlexExtMoment", "KneeValgVarMoment", "KneeRotationMoment"}, kMomentFactor},
    {"AnkleMoment", "", {"DorsiPlanFlexMoment", "FootAbAdductMoment", "FootRotationMoment"}, kMomentFactor},
    {"HipPower", "", {"", "", "HipPower"}, 1.0f},
    {"KneePower", "", {"", "", "KneePower"}, 1.0f},
    {"AnklePower", "", {"", "", "AnklePower"}, 1.0f},
};

// Measures and curve samples both pass through here, so the two kinds of value share one number
// format.
std::string ValueText(float value) {
    return text::PatternText(static_cast<double>(value), kValuePattern, kGcdDecimalSeparator);
}

// Nothing half-written is ever left under the file's name.
GcdWriteResult PutFileInPlace(const std::string& fileName, const std::string& bytes) {
    std::string reason;
    // The span borrows the string's bytes with their explicit length, so no terminator is needed,
    // but the string must outlive the call.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (platform::WriteFileAtomically(fileName, std::span(data, bytes.size()), true, &reason)) return {true, ""};
    return {false, reason};
}

}  // namespace

std::span<const GcdCurveRow> GcdCurveTable() { return kCurveTable; }

// For example, "walk.C3D" with a side name starting with L and number 2 gives "walk-L2.gcd", while
// "walk.c3d.bak" keeps its whole name before the "-L2.gcd".
std::string GcdFileName(const std::string& c3dPath, c3d::SideCode side, int number) {
    const std::size_t n = c3dPath.size();
    // The length test must come first: n is unsigned, so for a path shorter than the ending the
    // subtraction would wrap to a huge offset and substr would throw.
    const bool c3dEnding = n >= kC3dEnding.size() && text::Upper(c3dPath.substr(n - kC3dEnding.size())) == kC3dEnding;
    const std::string base = c3dEnding ? c3dPath.substr(0, n - kC3dEnding.size()) : c3dPath;
    return base + "-" + c3d::SideName(side).substr(0, 1) + std::to_string(number) + ".gcd";
}

// The name carries the stride's number on its side, not strideIndex, so the side letter is needed
// to tell a left stride 1 from a right stride 1.
std::string clsGcdCalcs::StrideGcdFileName(int strideIndex) const {
    const c3d::ValidStride& s = Stride(strideIndex);
    return GcdFileName(Trial().Trial().OpenC3dFileSpec, s.Side, s.Number);
}

// The full side name goes into the keys and its first letter into the point labels, so both come
// from the same stride.
GcdWriteResult clsGcdCalcs::WriteStrideGcdFile(int strideIndex, const std::string& fileName) {
    const std::string side = c3d::SideName(Stride(strideIndex).Side);
    return WriteGcdFile(fileName, strideIndex, "!" + side, side[0]);
}

// Builds the text in memory in a fixed order: header lines, single measures, then curves. The disk
// is touched only by the last step, so an early return leaves an existing file as it was.
GcdWriteResult clsGcdCalcs::WriteGcdFile(const std::string& fileName, int strideIndex, const std::string& keyPrefix,
                                         char sideLetter) {
    text::StringSink file;
    for (const char* line : {"#!DST-0.1 GCD Tarnwick PhD 1.00", "$Gender", "NotSpecified", "$Age"})
        file.WriteLine(line);
    file.WriteLine(text::PatternText(0.0, "#0.00", kGcdDecimalSeparator));

    // Fetched once for two uses: the measure values, and the progression axis that orders the
    // curve components below.
    const StrideMeasures m = GetStrideMeasures(strideIndex);
    for (const StrideMeasureRow& row : StrideMeasureTable()) {
        // With the prefix "!Left", the foot-off row gives "!LeftFootOff", while the frame rate
        // gives plain "!VideoRate".
        file.WriteLine((row.SidedGcdKey ? keyPrefix : "!") + std::string(row.GcdKey));
        file.WriteLine(ValueText(m.*row.Value));
    }

    const int axis = m.ProgressionAxis;
    // Swaps the horizontal axes: 1 gives 2, and 2 gives 1. Without toe markers the axis is 0, so
    // the first component reads as zeros and the other becomes X.
    const int other = axis % 2 + 1;
    for (const GcdCurveRow& row : kCurveTable)
        WriteCurveSections(file, strideIndex, keyPrefix, sideLetter, axis, other, 3, row);
    // Values read from a file that changed meanwhile are not the trial's.
    if (Trial().FileChanged()) return {false, c3d::OpenResultMessage(c3d::kOpenFileChanged)};
    // The change check has to stand after the last read of the trial and before this step, so that
    // it covers all the values in the text.
    return PutFileInPlace(fileName, file.Text());
}

void clsGcdCalcs::WriteCurveSections(text::ReportSink& file, int strideIndex, const std::string& keyPrefix,
                                     char sideLetter, int firstComponent, int secondComponent, int thirdComponent,
                                     const GcdCurveRow& row) {
    std::string name = sideLetter + std::string(row.Label);
    // PointIndex gives 0 for an absent label. The name that passes this test is the one the curve
    // is taken from, so an absent label writes no sections rather than a run of zeros.
    if (splines_.PointIndex(name) == 0) {
        name = sideLetter + std::string(row.AlternativeLabel);
        if (splines_.PointIndex(name) == 0) return;
    }
    // Sampled once per row; the sections below differ only in the component they take from it.
    const NormalizedCurve curve = GetNormalizedCurve(name, strideIndex);
    const int components[] = {firstComponent, secondComponent, thirdComponent};
    for (std::size_t column = 0; column < row.Keys.size(); ++column) {
        // An empty key drops its samples as well, so no values appear without a key line above
        // them.
        if (row.Keys[column].empty()) continue;
        file.WriteLine(keyPrefix + std::string(row.Keys[column]));
        // Writes one line per sample, 51 under each key. The product is formed in double and
        // rounded to single once, before it becomes text.
        for (const NormalizedSample& sample : curve)
            file.WriteLine(ValueText(static_cast<float>(
                static_cast<double>(ComponentValue(sample, components[column])) * static_cast<double>(row.Factor))));
    }
}

}  // namespace gait
