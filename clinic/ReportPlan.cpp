#include "clinic/ReportPlan.h"

#include "clinic/Curves.h"
#include "clinic/Parameters.h"
#include "clinic/Units.h"
#include "gait/StrideMeasureTable.h"

namespace clinic {

namespace {

constexpr ReportRowSpec kKinematicRows[] = {{"PelvisAngles", "Pelvis"},
                                            {"HipAngles", "Hip"},
                                            {"KneeAngles", "Knee"},
                                            {"AnkleAngles", "Ankle"},
                                            {"FootProgressAngles", "Foot progression"}};

constexpr ReportRowSpec kKineticRows[] = {{"HipMoment", "Hip moment"},     {"KneeMoment", "Knee moment"},
                                          {"AnkleMoment", "Ankle moment"}, {"HipPower", "Hip power"},
                                          {"KneePower", "Knee power"},     {"AnklePower", "Ankle power"}};

constexpr ReportPageSpec kPages[] = {{"Kinematics", kKinematicRows}, {"Kinetics", kKineticRows}};

bool IsLength(gait::MeasureQuantity q) {
    return q == gait::MeasureQuantity::Length || q == gait::MeasureQuantity::Speed;
}

}  // namespace

std::span<const ReportPageSpec> ReportPages() { return kPages; }

std::string SubjectName(const c3d::modKelvane& trial) { return TextParameter(trial, "SUBJECTS", "NAMES").value_or(""); }

std::optional<std::string> TrialDate(const c3d::modKelvane& trial) { return TextParameter(trial, "TRIAL", "DATE"); }

std::vector<MeasureRow> ReportMeasureMeans(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides) {
    const LengthUnit length = PointLengthUnit(calcs.Trial());
    const std::string metreUnit = length.Metres ? "m" : length.Name;
    std::vector<gait::StrideMeasures> measures;
    for (const gait::StrideChoice& stride : strides.Counted())
        measures.push_back(calcs.GetStrideMeasures(stride.Index));
    std::vector<MeasureRow> rows;
    for (const gait::StrideMeasureRow& measure : gait::StrideMeasureTable()) {
        if (measure.PictureName.empty()) continue;
        const bool cadence = measure.Quantity == gait::MeasureQuantity::Cadence;
        const double factor =
            cadence ? kStepsPerMinutePerStrideHz : MeasureFactor(measure.Quantity, length.Metres.value_or(1.0));
        std::array<std::vector<double>, 2> values;
        for (const gait::StrideMeasures& m : measures) {
            if (m.Side != c3d::SideCode::Left && m.Side != c3d::SideCode::Right) continue;
            if (IsLength(measure.Quantity) && m.ProgressionAxis == 0) continue;  // no toe markers: no lengths
            values[m.Side == c3d::SideCode::Left ? 0 : 1].push_back(m.*measure.Value * factor);
        }
        rows.push_back({std::string(measure.PictureName),
                        cadence ? "steps/min" : MeasureUnit(measure.Quantity, metreUnit),
                        {MeanOf(values[0]), MeanOf(values[1])}});
    }
    return rows;
}

}  // namespace clinic
