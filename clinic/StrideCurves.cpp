#include "clinic/StrideCurves.h"

#include <array>
#include <cctype>
#include <optional>

#include "clinic/Labels.h"
#include "clinic/StrideRules.h"
#include "gait/modCubicSpline.h"

namespace clinic {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    return true;
}

constexpr std::array<c3d::SideCode, 2> kSides = {c3d::SideCode::Left, c3d::SideCode::Right};

// The point that gives a side's curves of a GCD table row: the side's label,
// else its alternative; "" when the trial has neither.
std::string SourceLabel(const c3d::modKelvane& trial, const gait::GcdCurveRow& row, c3d::SideCode side) {
    const char letter = c3d::SideName(side)[0];
    if (std::string label = letter + std::string(row.Label); trial.PointLabelExists(label)) return label;
    if (row.AlternativeLabel.empty()) return "";
    std::string alternative = letter + std::string(row.AlternativeLabel);
    return trial.PointLabelExists(alternative) ? alternative : "";
}

// Per side, the strides that count for the point that gives the row's curves
// (nothing where the trial has no such point).
struct RowStrides {
    const gait::GcdCurveRow* Row = nullptr;
    std::array<std::string, 2> Sources;
    std::array<std::optional<gait::StrideSet>, 2> Sets;
};

RowStrides CountRow(const gait::clsGcdCalcs& calcs, const gait::GcdCurveRow& row) {
    RowStrides counted{&row, {}, {}};
    for (std::size_t s = 0; s < kSides.size(); ++s) {
        counted.Sources[s] = SourceLabel(calcs.Trial(), row, kSides[s]);
        if (counted.Sources[s].empty()) continue;
        // The rules judge each side by the label of its own side: one set serves both sides of a pair.
        if (s == 1 && counted.Sets[0] && LabelForSide(counted.Sources[0], kSides[1]) == counted.Sources[1])
            counted.Sets[1] = counted.Sets[0];
        else
            counted.Sets[s] = CountedStrides(calcs, counted.Sources[s]);
    }
    return counted;
}

bool Counts(const gait::StrideSet& set, int index) {
    for (const gait::StrideChoice& choice : set.All())
        if (choice.Index == index) return choice.Counts();
    return false;
}

// The stride's curves of one GCD table row from the given point.
void AddRowCurves(gait::clsGcdCalcs& calcs, int stride, c3d::SideCode side, int axis, const gait::GcdCurveRow& row,
                  const std::string& source, std::vector<GcdStrideCurve>& curves) {
    // Named by the row's label whichever point gave it, as its GCD file reads back.
    const std::string label = c3d::SideName(side)[0] + std::string(row.Label);
    const gait::NormalizedCurve samples = calcs.GetNormalizedCurve(source, stride);
    // The keys name the walking direction first, as the GCD file's sections are written.
    const int components[] = {axis, axis % 2 + 1, 3};
    for (std::size_t column = 0; column < row.Keys.size(); ++column) {
        if (row.Keys[column].empty()) continue;
        GcdStrideCurve curve{side, label, components[column], {}};
        for (int j = 0; j < gait::kCurveSamples; ++j)
            curve.Curve[static_cast<std::size_t>(j)] = gait::ComponentValue(samples(j + 1), components[column]);
        curves.push_back(std::move(curve));
    }
}

}  // namespace

TrialCurves CountedStrideCurves(gait::clsGcdCalcs& calcs) {
    std::vector<RowStrides> rows;
    for (const gait::GcdCurveRow& row : gait::GcdCurveTable()) rows.push_back(CountRow(calcs, row));
    TrialCurves result;
    const auto& strides = calcs.Trial().Trial().Events.ValidStrides;
    for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
        const c3d::SideCode side = strides(static_cast<std::size_t>(i)).Side;
        if (side != c3d::SideCode::Left && side != c3d::SideCode::Right) continue;
        const std::size_t s = side == c3d::SideCode::Left ? 0 : 1;
        const int axis = std::max(1, calcs.GetStrideMeasures(i).ProgressionAxis);
        const std::size_t before = result.Curves.size();
        for (const RowStrides& row : rows)
            if (row.Sets[s] && Counts(*row.Sets[s], i))
                AddRowCurves(calcs, i, side, axis, *row.Row, row.Sources[s], result.Curves);
        if (result.Curves.size() > before) ++(s == 0 ? result.Left : result.Right);
    }
    return result;
}

TrialCurves GcdStrideCurves(std::string_view gcdText) {
    TrialCurves result{GcdFileCurves(gcdText)};
    if (!result.Curves.empty()) ++(result.Curves.front().Side == c3d::SideCode::Left ? result.Left : result.Right);
    return result;
}

SideCurves SideMeanCurves(const std::vector<GcdStrideCurve>& curves, c3d::SideCode side) {
    SideCurves means;
    const char letter = c3d::SideName(side)[0];
    const auto variables = GaitProfileVariables();
    for (std::size_t v = 0; v < kGaitVariableCount; ++v) {
        std::vector<CycleCurve> strides;
        for (const GcdStrideCurve& c : curves)
            if (c.Side == side && c.Component == variables[v].Component &&
                c.Label == letter + std::string(variables[v].Label))
                strides.push_back(c.Curve);
        if (!strides.empty()) means[v] = MeanAndSdOf(strides).Mean;
    }
    return means;
}

std::string TrialOfFile(const std::string& path) {
    if (EndsWithNoCase(path, ".c3d")) return path.substr(0, path.size() - 4);
    if (!EndsWithNoCase(path, ".gcd")) return path;
    // base-L12.gcd: the digits, then the side letter and the dash before them.
    std::size_t i = path.size() - 4;
    const std::size_t digitsEnd = i;
    while (i > 0 && std::isdigit(static_cast<unsigned char>(path[i - 1]))) --i;
    if (i == digitsEnd || i < 3 || (path[i - 1] != 'L' && path[i - 1] != 'R') || path[i - 2] != '-') return path;
    return path.substr(0, i - 2);
}

}  // namespace clinic
