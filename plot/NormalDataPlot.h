#pragma once
// A picture drawn against the lab's normal data: the band behind every
// cycle panel whose label the norms hold, and the report's profile page.
#include <string>

#include "clinic/NormalData.h"
#include "clinic/StrideCurves.h"
#include "plot/PlotContent.h"

namespace plot {

// The band of the model's label (its side letter dropped); a band without a
// label when the norms hold none of its components.
NormBand BandFor(const NormalizedModel& model, const clinic::NormalData& norms);
// Bands on the cycle panels; the report also gets the trial's movement
// analysis profile, named after normsName. A plot over time stays as it is.
void AddNormalData(PlotContent& content, const c3d::modKelvane& trial, const clinic::NormalData& norms,
                   const std::string& normsName);
// The same with the profile of the given strides' curves (a session's, all its trials' counted strides).
void AddNormalData(PlotContent& content, const clinic::TrialCurves& strides, const clinic::NormalData& norms,
                   const std::string& normsName);

}  // namespace plot
