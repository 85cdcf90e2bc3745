/*
 * Reads a trial into plain models that the painters can draw without going back to it.
 * BuildTimeSeries copies samples against time, BuildNormalized sorts each side's strides into
 * counted and left out and averages the counted ones, and BuildReport calls BuildNormalized for
 * each row of its pages. Data that is absent shows as an empty list of panels or sides, which
 * BuildReport relies on to skip rows. The note on found events is added to a title last, after the
 * title has served as a label.
 */
#include "plot/PlotModel.h"

#include <cmath>

#include <limits>

#include "clinic/Analog.h"
#include "clinic/ClinicalUnits.h"
#include "clinic/Labels.h"
#include "clinic/PanelPlan.h"
#include "clinic/ReportPlan.h"
#include "clinic/StrideRules.h"
#include "platform/FileTimes.h"
#include "platform/Utf8Path.h"
#include "plot/Text.h"
#include "text/Strings.h"

namespace plot {

namespace {

constexpr std::array<c3d::SideCode, 2> kSides = {c3d::SideCode::Left, c3d::SideCode::Right};
// Marks a missing sample inside a curve. The sample keeps its place, because a value's time
// follows from its index.
constexpr float kGap = std::numeric_limits<float>::quiet_NaN();

// The label's panels: those of its clinical plan where the trial's values are
// in the plan's units (angles in degrees, kinetics per kg), else X, Y and Z
// (or the three planes) without a standard range.
std::vector<CyclePanelPlan> PanelsOf(const clinic::LabelKind& kind, const clinic::ClinicalScale& scale,
                                     const clinic::LabelPlan* plan) {
    std::vector<CyclePanelPlan> panels;
    // Kinetic plans need values per kg and the others need degrees. Otherwise the standard range
    // would be compared with numbers in another unit, so the panels keep the plan's names and lose
    // only the range.
    const bool inPlanUnits = plan && (plan->Kinetic ? scale.PerKg : text::NameKey(kind.Unit) == "DEG");
    if (plan) {
        for (const clinic::PanelSpec& p : plan->Panels) {
            CyclePanelPlan panel{static_cast<std::size_t>(p.Component), std::string(p.Plane), std::string(p.Up),
                                 std::string(p.Down), std::nullopt};
            if (inPlanUnits) panel.StandardRange = std::pair{p.Low, p.High};
            panels.push_back(std::move(panel));
        }
        return panels;
    }
    const std::array<std::string, 3> names = clinic::PanelNames(kind.Joint);
    for (std::size_t c = 0; c < 3; ++c) panels.push_back({c, names[c], "", "", std::nullopt});
    return panels;
}

// A date that is not the trial's own says so.
std::string FileDayText(const std::string& path) {
    const std::string day = platform::LastWriteLocalDate(path);
    return day.empty() ? "" : "file date " + day;
}

// A picture of found events says so beside its title: they are proposals.
void AddFoundEventsNote(const c3d::modKelvane& trial, std::string& title) {
    // The note is empty when there is nothing to say, and the title then stays as it is.
    const std::string& note = trial.Trial().Origin.Note;
    if (!note.empty()) title += " (" + note + ")";
}

}  // namespace

// Looks for a point label first and an analog label second, so a name used for both shows the
// point. An unknown label or an empty series gives a model with title and label but no panels.
TimeSeriesModel BuildTimeSeries(const c3d::modKelvane& trial, std::string_view label) {
    TimeSeriesModel model;
    model.Title = text::Trim(label);
    model.Label = model.Title;
    const c3d::C3dHeader& h = trial.Header();
    // A header without a frame rate gives step 0 instead of a division by zero.
    const double frameStep = h.PointFrameRate > 0 ? 1.0 / h.PointFrameRate : 0.0;
    if (const int point = trial.FindPointLabel(label); point != 0) {
        const c3d::PointSeries series = trial.GetPointSeries(point);
        if (series.Empty()) return model;
        const clinic::LabelKind kind = clinic::PointLabelKind(trial, label);
        model.Unit = kind.Unit;
        const std::array<std::string, 3> names = clinic::PanelNames(kind.Joint);
        for (int c = 0; c < 3; ++c) {
            // Series count from 1, so series(1) is the first sample. Its time starts the curve and
            // the later times follow by the step.
            TimeCurve curve{names[static_cast<std::size_t>(c)], series(1).Time, frameStep, {}};
            curve.Values.reserve(series.Items().size());
            for (const c3d::PointSample& s : series)
                curve.Values.push_back(!s.Valid() ? kGap : c == 0 ? s.X : c == 1 ? s.Y : s.Z);
            model.Panels.push_back(std::move(curve));
        }
    } else if (const int channel = trial.FindAnalogLabel(label); channel != 0) {
        const c3d::AnalogSeries series = trial.GetAnalogSeries(channel);
        if (series.Empty()) return model;
        const clinic::AnalogScaling scaling = clinic::AnalogScalingOf(trial, channel);
        model.Unit = clinic::AnalogUnit(trial, channel);
        // Said only when the channel has neither a unit nor a given scaling; a scaled channel
        // without a unit keeps its empty one.
        if (model.Unit.empty() && !scaling.Given) model.Unit = "raw values";
        // At least 1, as the frame step is divided by it.
        const int perFrame = std::max(1, static_cast<int>(h.AnalogSamplesPerChannel));
        // At 100 frames per second and 10 samples per frame the step is 0.01 / 10 = 0.001 s. The
        // values of a frame are laid one after another at that step.
        TimeCurve curve{model.Title, series(1).Time, frameStep / perFrame, {}};
        curve.Values.reserve(series.Items().size() * static_cast<std::size_t>(perFrame));
        // Analog samples carry no residual: a frame the file does not hold and a
        // value that is not a finite number in units are the gaps.
        const int64_t held = trial.FramesInFile();
        int64_t frame = 0;
        for (const c3d::AnalogSample& s : series) {
            // Frames are counted from 1: with 500 held, frame 500 is still read and frame 501
            // becomes gaps. The count goes up once per frame, not per value.
            const bool inFile = ++frame <= held;
            for (const float stored : s.Values) {
                const float value = scaling.InUnits(stored);
                curve.Values.push_back(inFile && std::isfinite(value) ? value : kGap);
            }
        }
        model.Panels.push_back(std::move(curve));
    } else {
        return model;
    }
    for (const c3d::GaitEvent& e : trial.Trial().Events.StrideEvents) model.Events.push_back({e.Side, e.Type, e.Time});
    // Comes after Label and the analog curve's name were taken from the title, so neither carries
    // the note.
    AddFoundEventsNote(trial, model.Title);
    return model;
}

// With 3 strides counted of 5, one lacking samples and one without contact, the text is "n = 3 of
// 5 strides; 1 with missing samples; 1 without force-plate contact". When no stride counts, the
// contact part is given without its number.
std::string StrideCountText(const SideCurves& side) {
    std::string text = "n = " + std::to_string(side.Strides.size()) + " of " + std::to_string(side.Total) +
                       (side.Total == 1 ? " stride" : " strides");
    if (side.MissingSamples > 0) text += "; " + std::to_string(side.MissingSamples) + " with missing samples";
    if (side.NoPlateContact > 0)
        text += side.Strides.empty() ? "; no force-plate contact"
                                     : "; " + std::to_string(side.NoPlateContact) + " without force-plate contact";
    return text;
}

// If the label differs between left and right it already tells the side; if both sides share one
// label, the side's name is put before it.
std::string SideLegendText(const SideCurves& side) {
    const bool namesSide =
        clinic::LabelForSide(side.Label, c3d::SideCode::Left) != clinic::LabelForSide(side.Label, c3d::SideCode::Right);
    const std::string whose = namesSide ? "" : c3d::SideName(side.Side) + ": ";
    return whose + Latin1ToUtf8(side.Label) + " (" + StrideCountText(side) + ")";
}

// Uses the strides that count for this label; the overload below takes a choice already made.
NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label) {
    return BuildNormalized(calcs, label, clinic::CountedStrides(calcs, label));
}

NormalizedModel BuildNormalized(gait::clsGcdCalcs& calcs, std::string_view label, const gait::StrideSet& strides) {
    NormalizedModel model;
    const c3d::modKelvane& trial = calcs.Trial();
    model.Title = text::Trim(label);
    const clinic::LabelKind kind = clinic::PointLabelKind(trial, label);
    const clinic::ClinicalScale scale = clinic::ClinicalScaleOf(trial, label);
    model.Unit = scale.Unit;
    // The plan is looked up by the title, which must still be the bare label at this point.
    model.Panels = PanelsOf(kind, scale, clinic::PanelPlanFor(model.Title));
    // The panels are already set, so a missing label gives empty panels and no sides.
    if (!trial.PointLabelExists(label)) return model;
    for (c3d::SideCode side : kSides) {
        SideCurves curves;
        curves.Side = side;
        curves.Label = clinic::LabelForSide(model.Title, side);
        // The other side's label is derived from the given one and may be absent from the trial;
        // that side is then left out and the other still drawn.
        if (!trial.PointLabelExists(curves.Label)) continue;
        curves.Total = strides.Total(side);
        curves.MissingSamples = strides.With(side, gait::StrideReason::MissingSamples);
        curves.NoPlateContact = strides.With(side, gait::StrideReason::NoPlateContact);
        std::vector<double> footOffs;
        std::array<std::vector<CycleCurve>, 3> byComponent;
        for (const gait::StrideChoice& stride : strides.All()) {
            // Strides without plate contact get no curve, not even among those left out; they
            // appear only in the count taken above.
            if (stride.Side != side || stride.Reason == gait::StrideReason::NoPlateContact) continue;
            const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(curves.Label, stride.Index);
            CycleComponents components{};
            // Curve samples and components are counted from 1 in the calculations and from 0 in
            // the model, hence the j - 1 and c + 1. The factor brings the values to the unit named
            // in model.Unit.
            for (int j = 1; j <= gait::kCurveSamples; ++j)
                for (int c = 0; c < 3; ++c)
                    components[static_cast<std::size_t>(c)][static_cast<std::size_t>(j - 1)] = static_cast<float>(
                        gait::ComponentValue(curve(static_cast<std::size_t>(j)), c + 1) * scale.Factor);
            // A stride that does not count is kept apart for drawing and stays out of the mean,
            // the SD and the foot off.
            if (!stride.Counts()) {
                curves.LeftOut.push_back(components);
                continue;
            }
            // The same values are kept twice: by component for the mean and SD, and by stride for
            // the single curves.
            for (std::size_t c = 0; c < 3; ++c) byComponent[c].push_back(components[c]);
            curves.Strides.push_back(components);
            footOffs.push_back(calcs.GetStrideMeasures(stride.Index).SameFootOffPct);
        }
        // A side without strides is dropped. One with strides of which none counts stays, so that
        // its legend can say why.
        if (curves.Total == 0) continue;
        for (std::size_t c = 0; c < 3; ++c) curves.Components[c] = clinic::MeanAndSdOf(byComponent[c]);
        curves.FootOffPct = clinic::MeanOf(footOffs);
        model.Sides.push_back(std::move(curves));
    }
    AddFoundEventsNote(trial, model.Title);
    return model;
}

// The stride table uses all valid strides, while each curve row picks its own by label, so the
// numbers behind the two can differ.
ReportModel BuildReport(gait::clsGcdCalcs& calcs, const std::string& path, bool clinical) {
    const c3d::modKelvane& trial = calcs.Trial();
    const gait::StrideSet strides = gait::StrideSet::AllValid(trial);
    ReportModel report;
    report.FileName = platform::Utf8Text(platform::Utf8Path(path).filename());
    report.Subject = clinic::SubjectName(trial);
    // The trial's own date comes first. The file's date is only a fallback and may itself be
    // empty.
    report.Date = clinic::TrialDate(trial).value_or(FileDayText(path));

    for (const clinic::ReportPageSpec& pageRows : clinic::ReportPages()) {
        ReportPage page{std::string(pageRows.Title), {}};
        for (const clinic::ReportRowSpec& row : pageRows.Rows) {
            // The left label brings in both sides. It yields none when the trial lacks that label,
            // even if the right one exists, so the right label is tried next; a row with neither
            // is skipped.
            NormalizedModel model = BuildNormalized(calcs, "L" + std::string(row.Label));
            if (model.Sides.empty()) model = BuildNormalized(calcs, "R" + std::string(row.Label));
            if (model.Sides.empty()) continue;
            // Replaces the label with the row's name, and with it any note on found events; the
            // report shows that note once, beside the file name.
            model.Title = row.Name;
            page.Rows.push_back(std::move(model));
        }
        // A page without rows is dropped unless the report has no page yet, so the first page is
        // kept even when empty.
        if (!page.Rows.empty() || report.Pages.empty()) report.Pages.push_back(std::move(page));
    }
    report.StrideTable = clinic::StrideTable(calcs, strides, clinical);
    report.Clinical = clinical;
    AddFoundEventsNote(trial, report.FileName);
    return report;
}

}  // namespace plot
