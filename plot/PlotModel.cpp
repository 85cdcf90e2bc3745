#include "plot/PlotModel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/FileTimes.h"
#include "text/Strings.h"

namespace plot {

namespace {

constexpr std::array<c3d::SideCode, 2> kSides = {c3d::SideCode::Left, c3d::SideCode::Right};

std::optional<std::string> TextParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                         int i = 1) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return std::nullopt;
    const auto value = found.Param.CharAt(i);
    if (!value) return std::nullopt;
    return std::string(*value);
}

// A numeric parameter's i-th value, stored as an integer or as a real.
std::optional<double> NumberParameter(const c3d::modKelvane& trial, std::string_view group, std::string_view name,
                                      int i) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return std::nullopt;
    if (const int16_t* value = found.Param.IntAt(i)) return *value;
    if (const float* value = found.Param.RealAt(i)) return *value;
    return std::nullopt;
}

// What turns a channel's stored values into its units: (stored - OFFSET) x
// SCALE x GEN_SCALE, with 0, 1 and 1 where the file gives none. Files of reals
// store the converter's values too, so the rule is the same for both.
struct AnalogScaling {
    double Offset = 0;
    double Factor = 1;
    bool Given = false;  // the file gives at least one of the three
};

AnalogScaling AnalogScalingOf(const c3d::modKelvane& trial, int channel) {
    const std::optional<double> offset = NumberParameter(trial, "ANALOG", "OFFSET", channel);
    const std::optional<double> scale = NumberParameter(trial, "ANALOG", "SCALE", channel);
    const std::optional<double> general = NumberParameter(trial, "ANALOG", "GEN_SCALE", 1);
    return {offset.value_or(0.0), scale.value_or(1.0) * general.value_or(1.0),
            offset.has_value() || scale.has_value() || general.has_value()};
}

bool ListHolds(const c3d::modKelvane& trial, std::string_view name, const std::string& key) {
    const c3d::GroupAndParam found = trial.FindParameter("POINT", name);
    if (!found.Found()) return false;
    for (const std::string_view entry : found.Param.CharValues)
        if (text::NameKey(entry) == key) return true;
    return false;
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string FileDate(const std::string& path) {
    platform::FileTimeSet times;
    if (!platform::ReadFileTimes(path, times) || times.lastWrite == 0) return "";
    constexpr std::uint64_t kTicksPerDay = 864000000000;
    using namespace std::chrono;
    const year_month_day day{sys_days{year{1601} / January / 1} +
                             days{static_cast<int>(platform::FileTimeToLocal(times.lastWrite) / kTicksPerDay)}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::optional<double> MeanOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// Metres per length unit of the point data; nothing for a unit not known here.
std::optional<double> MetresPerUnit(const std::string& unit) {
    const std::string key = text::NameKey(unit);
    if (key == "MM") return 0.001;
    if (key == "CM") return 0.01;
    if (key == "M") return 1.0;
    return std::nullopt;
}

// The rows of each report page: the label after the side letter and the row's name.
struct ReportRowSpec {
    std::string_view Label;
    std::string_view Name;
};

std::vector<ReportRowSpec> KinematicRows() {
    return {{"PelvisAngles", "Pelvis"},
            {"HipAngles", "Hip"},
            {"KneeAngles", "Knee"},
            {"AnkleAngles", "Ankle"},
            {"FootProgressAngles", "Foot progression"}};
}

std::vector<ReportRowSpec> KineticRows() {
    return {{"HipMoment", "Hip moment"}, {"KneeMoment", "Knee moment"}, {"AnkleMoment", "Ankle moment"},
            {"HipPower", "Hip power"},   {"KneePower", "Knee power"},   {"AnklePower", "Ankle power"}};
}

}  // namespace

MeanAndSd MeanAndSdOf(const std::vector<CycleCurve>& strides) {
    MeanAndSd result;
    const double n = static_cast<double>(strides.size());
    if (strides.empty()) return result;
    for (std::size_t j = 0; j < result.Mean.size(); ++j) {
        double sum = 0;
        for (const CycleCurve& c : strides) sum += c[j];
        const double mean = sum / n;
        double squares = 0;
        for (const CycleCurve& c : strides) squares += (c[j] - mean) * (c[j] - mean);
        result.Mean[j] = static_cast<float>(mean);
        result.Sd[j] = strides.size() > 1 ? static_cast<float>(std::sqrt(squares / (n - 1))) : 0.0f;
    }
    return result;
}

std::string LabelForSide(std::string_view label, c3d::SideCode side) {
    std::string result(label);
    const std::string trimmed = text::Trim(label);
    if (trimmed.empty()) return result;
    const char letter = text::Upper(trimmed.substr(0, 1))[0];
    const char own = side == c3d::SideCode::Left ? 'L' : 'R';
    if ((letter != 'L' && letter != 'R') || letter == own) return result;
    result = trimmed;
    result[0] = (result[0] == letter) ? own : static_cast<char>(own - 'A' + 'a');
    return result;
}

LabelKind PointLabelKind(const c3d::modKelvane& trial, std::string_view label) {
    const std::string key = text::NameKey(label);
    struct Kind {
        std::string_view List, UnitName, Suffix;
        bool Joint;
    };
    static constexpr Kind kKinds[] = {
        {"ANGLES", "ANGLE_UNITS", "ANGLES", true},
        {"MOMENTS", "MOMENT_UNITS", "MOMENT", true},
        {"POWERS", "POWER_UNITS", "POWER", true},
        {"FORCES", "FORCE_UNITS", "FORCE", false},
    };
    for (const Kind& k : kKinds)
        if (ListHolds(trial, k.List, key) || EndsWith(key, k.Suffix))
            return {TextParameter(trial, "POINT", k.UnitName).value_or(""), k.Joint};
    return {TextParameter(trial, "POINT", "UNITS").value_or(""), false};
}

std::string AnalogUnit(const c3d::modKelvane& trial, int channel) {
    return TextParameter(trial, "ANALOG", "UNITS", channel).value_or("");
}

std::array<std::string, 3> PanelNames(bool joint) {
    if (joint) return {"Sagittal", "Coronal", "Transverse"};
    return {"X", "Y", "Z"};
}

TimeSeriesModel BuildTimeSeries(const c3d::modKelvane& trial, std::string_view label) {
    TimeSeriesModel model;
    model.Title = text::Trim(label);
    const c3d::C3dHeader& h = trial.Header();
    const double frameStep = h.PointFrameRate > 0 ? 1.0 / h.PointFrameRate : 0.0;
    if (const int point = trial.FindPointLabel(label); point != 0) {
        const c3d::PointSeries series = trial.GetPointSeries(point);
        if (series.Empty()) return model;
        const LabelKind kind = PointLabelKind(trial, label);
        model.Unit = kind.Unit;
        const std::array<std::string, 3> names = PanelNames(kind.Joint);
        for (int c = 0; c < 3; ++c) {
            TimeCurve curve{names[static_cast<std::size_t>(c)], series(1).Time, frameStep, {}};
            curve.Values.reserve(series.Items().size());
            for (const c3d::PointSample& s : series) curve.Values.push_back(c == 0 ? s.X : c == 1 ? s.Y : s.Z);
            model.Panels.push_back(std::move(curve));
        }
    } else if (const int channel = trial.FindAnalogLabel(label); channel != 0) {
        const c3d::AnalogSeries series = trial.GetAnalogSeries(channel);
        if (series.Empty()) return model;
        const AnalogScaling scaling = AnalogScalingOf(trial, channel);
        model.Unit = AnalogUnit(trial, channel);
        if (model.Unit.empty() && !scaling.Given) model.Unit = "raw values";
        const int perFrame = std::max(1, static_cast<int>(h.AnalogSamplesPerChannel));
        TimeCurve curve{model.Title, series(1).Time, frameStep / perFrame, {}};
        curve.Values.reserve(series.Items().size() * static_cast<std::size_t>(perFrame));
        for (const c3d::AnalogSample& s : series)
            for (const float stored : s.Values)
                curve.Values.push_back(static_cast<float>((stored - scaling.Offset) * scaling.Factor));
        model.Panels.push_back(std::move(curve));
    } else {
        return model;
    }
    for (const c3d::GaitEvent& e : trial.Trial().Events.StrideEvents) model.Events.push_back({e.Side, e.Type, e.Time});
    return model;
}

NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label) {
    NormalizedModel model;
    const c3d::modKelvane& trial = calcs.Trial();
    model.Title = text::Trim(label);
    const LabelKind kind = PointLabelKind(trial, label);
    model.Unit = kind.Unit;
    model.PanelNames = PanelNames(kind.Joint);
    if (!trial.PointLabelExists(label)) return model;
    const auto& strides = trial.Trial().Events.ValidStrides;
    for (c3d::SideCode side : kSides) {
        SideCurves curves;
        curves.Side = side;
        curves.Label = LabelForSide(model.Title, side);
        if (!trial.PointLabelExists(curves.Label)) continue;
        std::vector<double> footOffs;
        std::array<std::vector<CycleCurve>, 3> byComponent;
        for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
            if (strides(static_cast<std::size_t>(i)).Side != side) continue;
            const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(curves.Label, i);
            CycleComponents components{};
            for (int j = 1; j <= gait::kCurveSamples; ++j)
                for (int c = 0; c < 3; ++c)
                    components[static_cast<std::size_t>(c)][static_cast<std::size_t>(j - 1)] =
                        gait::clsGcdCalcs::GetComponent(curve(static_cast<std::size_t>(j)), c + 1);
            for (std::size_t c = 0; c < 3; ++c) byComponent[c].push_back(components[c]);
            curves.Strides.push_back(components);
            footOffs.push_back(calcs.GetStrideMeasures(i).SameFootOffPct);
        }
        if (curves.Strides.empty()) continue;
        for (std::size_t c = 0; c < 3; ++c) curves.Components[c] = MeanAndSdOf(byComponent[c]);
        curves.FootOffPct = MeanOf(footOffs);
        model.Sides.push_back(std::move(curves));
    }
    return model;
}

ReportModel BuildReport(gait::clsGcdCalcs& calcs, const std::string& path) {
    const c3d::modKelvane& trial = calcs.Trial();
    ReportModel report;
    report.FileName = std::filesystem::path(path).filename().string();
    report.Subject = TextParameter(trial, "SUBJECTS", "NAMES").value_or("");
    report.Date = TextParameter(trial, "TRIAL", "DATE").value_or(FileDate(path));

    const std::pair<std::string_view, std::vector<ReportRowSpec>> pages[] = {{"Kinematics", KinematicRows()},
                                                                             {"Kinetics", KineticRows()}};
    for (const auto& [title, rows] : pages) {
        ReportPage page{std::string(title), {}};
        for (const ReportRowSpec& row : rows) {
            NormalizedModel model = BuildNormalized(calcs, "L" + std::string(row.Label));
            if (model.Sides.empty()) model = BuildNormalized(calcs, "R" + std::string(row.Label));
            if (model.Sides.empty()) continue;
            model.Title = row.Name;
            page.Rows.push_back(std::move(model));
        }
        if (!page.Rows.empty() || report.Pages.empty()) report.Pages.push_back(std::move(page));
    }

    const std::string lengthUnit = TextParameter(trial, "POINT", "UNITS").value_or("");
    const std::optional<double> metres = MetresPerUnit(lengthUnit);
    std::array<std::array<std::vector<double>, 5>, 2> values;
    for (int i = 1; i <= calcs.ValidStrideCount(); ++i) {
        const gait::StrideMeasures m = calcs.GetStrideMeasures(i);
        if (m.Side != c3d::SideCode::Left && m.Side != c3d::SideCode::Right) continue;
        auto& side = values[m.Side == c3d::SideCode::Left ? 0 : 1];
        side[0].push_back(m.Stridetime);
        side[1].push_back(m.Cadence * 120.0);  // two steps a stride, 60 s a minute
        side[4].push_back(m.SameFootOffPct);
        if (m.ProgressionAxis == 0) continue;  // no toe markers: no lengths
        side[2].push_back(m.Speed * metres.value_or(1.0));
        side[3].push_back(m.StrideLength * metres.value_or(1.0));
    }
    const std::string metreUnit = metres ? "m" : lengthUnit;
    const std::pair<const char*, std::string> rows[] = {{"Stride time", "s"},
                                                        {"Cadence", "steps/min"},
                                                        {"Speed", metreUnit + "/s"},
                                                        {"Stride length", metreUnit},
                                                        {"Stance", "%"}};
    for (std::size_t r = 0; r < 5; ++r)
        report.Measures.push_back({rows[r].first, rows[r].second, {MeanOf(values[0][r]), MeanOf(values[1][r])}});
    return report;
}

}  // namespace plot
