#include "plot/PlotModel.h"

#include <cmath>

#include "clinic/Analog.h"
#include "clinic/Labels.h"
#include "platform/FileTimes.h"
#include "platform/Utf8Path.h"
#include "text/Strings.h"

namespace plot {

namespace {

constexpr std::array<c3d::SideCode, 2> kSides = {c3d::SideCode::Left, c3d::SideCode::Right};

}  // namespace

TimeSeriesModel BuildTimeSeries(const c3d::modKelvane& trial, std::string_view label) {
    TimeSeriesModel model;
    model.Title = text::Trim(label);
    const c3d::C3dHeader& h = trial.Header();
    const double frameStep = h.PointFrameRate > 0 ? 1.0 / h.PointFrameRate : 0.0;
    if (const int point = trial.FindPointLabel(label); point != 0) {
        const c3d::PointSeries series = trial.GetPointSeries(point);
        if (series.Empty()) return model;
        const clinic::LabelKind kind = clinic::PointLabelKind(trial, label);
        model.Unit = kind.Unit;
        const std::array<std::string, 3> names = clinic::PanelNames(kind.Joint);
        for (int c = 0; c < 3; ++c) {
            TimeCurve curve{names[static_cast<std::size_t>(c)], series(1).Time, frameStep, {}};
            curve.Values.reserve(series.Items().size());
            for (const c3d::PointSample& s : series) curve.Values.push_back(c == 0 ? s.X : c == 1 ? s.Y : s.Z);
            model.Panels.push_back(std::move(curve));
        }
    } else if (const int channel = trial.FindAnalogLabel(label); channel != 0) {
        const c3d::AnalogSeries series = trial.GetAnalogSeries(channel);
        if (series.Empty()) return model;
        const clinic::AnalogScaling scaling = clinic::AnalogScalingOf(trial, channel);
        model.Unit = clinic::AnalogUnit(trial, channel);
        if (model.Unit.empty() && !scaling.Given) model.Unit = "raw values";
        const int perFrame = std::max(1, static_cast<int>(h.AnalogSamplesPerChannel));
        TimeCurve curve{model.Title, series(1).Time, frameStep / perFrame, {}};
        curve.Values.reserve(series.Items().size() * static_cast<std::size_t>(perFrame));
        for (const c3d::AnalogSample& s : series)
            for (const float stored : s.Values) curve.Values.push_back(scaling.InUnits(stored));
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
    const clinic::LabelKind kind = clinic::PointLabelKind(trial, label);
    model.Unit = kind.Unit;
    model.PanelNames = clinic::PanelNames(kind.Joint);
    if (!trial.PointLabelExists(label)) return model;
    const auto& strides = trial.Trial().Events.ValidStrides;
    for (c3d::SideCode side : kSides) {
        SideCurves curves;
        curves.Side = side;
        curves.Label = clinic::LabelForSide(model.Title, side);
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
                        gait::ComponentValue(curve(static_cast<std::size_t>(j)), c + 1);
            for (std::size_t c = 0; c < 3; ++c) byComponent[c].push_back(components[c]);
            curves.Strides.push_back(components);
            footOffs.push_back(calcs.GetStrideMeasures(i).SameFootOffPct);
        }
        if (curves.Strides.empty()) continue;
        for (std::size_t c = 0; c < 3; ++c) curves.Components[c] = clinic::MeanAndSdOf(byComponent[c]);
        curves.FootOffPct = clinic::MeanOf(footOffs);
        model.Sides.push_back(std::move(curves));
    }
    return model;
}

ReportModel BuildReport(gait::clsGcdCalcs& calcs, const std::string& path) {
    const c3d::modKelvane& trial = calcs.Trial();
    ReportModel report;
    report.FileName = platform::Utf8Text(platform::Utf8Path(path).filename());
    report.Subject = clinic::SubjectName(trial);
    report.Date = clinic::TrialDate(trial).value_or(platform::LastWriteLocalDate(path));

    for (const clinic::ReportPageSpec& spec : clinic::ReportPages()) {
        ReportPage page{std::string(spec.Title), {}};
        for (const clinic::ReportRowSpec& row : spec.Rows) {
            NormalizedModel model = BuildNormalized(calcs, "L" + std::string(row.Label));
            if (model.Sides.empty()) model = BuildNormalized(calcs, "R" + std::string(row.Label));
            if (model.Sides.empty()) continue;
            model.Title = row.Name;
            page.Rows.push_back(std::move(model));
        }
        if (!page.Rows.empty() || report.Pages.empty()) report.Pages.push_back(std::move(page));
    }
    report.Measures = clinic::ReportMeasureMeans(calcs);
    return report;
}

}  // namespace plot
