/*
 * Looks up the normal data for each cycle panel and stores it in the picture's model, where the
 * painters find it. BandFor collects the three components for one model. The AddNormalData that
 * takes a trial works out the stride curves if the picture is a report, then hands over to the
 * other, which sets the bands and the report's profile.
 */
#include "plot/NormalDataPlot.h"

#include <algorithm>

#include "clinic/StrideCurves.h"
#include "gait/TrialSplines.h"

namespace plot {

NormBand BandFor(const NormalizedModel& model, const clinic::NormalData& norms) {
    NormBand band;
    if (model.Sides.empty()) return band;
    for (std::size_t c = 0; c < 3; ++c) {
        // The first side's label stands for all sides. Find counts components from 1, the array
        // from 0.
        const clinic::NormCurve* norm = norms.Find(model.Sides.front().Label, static_cast<int>(c) + 1);
        if (!norm) continue;
        band.Label = norm->Label;
        // Components may rest on different numbers of strides; the largest is shown, so 12, 15 and
        // 14 give n = 15.
        band.Strides = std::max(band.Strides, norm->Strides);
        band.Components[c] = norm->Curve;
    }
    return band;
}

void AddNormalData(PlotContent& content, const c3d::modKelvane& trial, const clinic::NormalData& norms,
                   const std::string& normsName) {
    // Only a report uses the stride curves, so other pictures pass an empty set and skip the work.
    if (!std::holds_alternative<ReportModel>(content))
        return AddNormalData(content, clinic::TrialCurves{}, norms, normsName);
    gait::TrialSplines splines(trial, gait::NonFiniteSamples::Bridged);
    gait::clsGcdCalcs calcs(splines);
    AddNormalData(content, clinic::CountedStrideCurves(calcs), norms, normsName);
}

void AddNormalData(PlotContent& content, const clinic::TrialCurves& strides, const clinic::NormalData& norms,
                   const std::string& normsName) {
    if (auto* curves = std::get_if<NormalizedModel>(&content)) curves->Band = BandFor(*curves, norms);
    auto* report = std::get_if<ReportModel>(&content);
    if (!report) return;
    for (ReportPage& page : report->Pages)
        for (NormalizedModel& row : page.Rows) row.Band = BandFor(row, norms);
    report->Profile =
        MovementProfile{clinic::ScoreProfile(clinic::SideMeanCurves(strides.Curves, c3d::SideCode::Left),
                                             clinic::SideMeanCurves(strides.Curves, c3d::SideCode::Right), norms),
                        clinic::ControlScores(norms), normsName};
}

}  // namespace plot
