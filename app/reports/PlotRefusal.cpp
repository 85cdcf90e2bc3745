/*
 * Decides by the kind of picture whether the trial holds what it needs. A plot over time accepts a
 * point or an analog label; the other kinds reuse the gait reports' refusals.
 */
#include "app/reports/PlotRefusal.h"

#include "app/reports/GaitReports.h"
#include "text/Strings.h"

namespace app {

std::string PlotRefusal(const c3d::modKelvane& trial, const plot::PlotRequest& request) {
    switch (request.Kind) {
        case plot::PlotKind::OverTime:
            if (trial.PointLabelExists(request.Label) || trial.AnalogLabelExists(request.Label)) return "";
            return "label not found: " + text::Trim(request.Label);
        case plot::PlotKind::Normalized: return NormalizedCurvesRefusal(trial, request.Label);
        case plot::PlotKind::Report: return GcdFilesRefusal(trial);
    }
    return "";
}

}  // namespace app
