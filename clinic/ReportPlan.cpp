/*
 * Keeps the gait report's pages and rows as constant tables, and reads the heading's words from
 * the trial through TextParameter.
 */
#include "clinic/ReportPlan.h"

#include "clinic/Parameters.h"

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

// Each page only spans a row array above, so those arrays need static lifetime.
constexpr ReportPageSpec kPages[] = {{"Kinematics", kKinematicRows}, {"Kinetics", kKineticRows}};

}  // namespace

std::span<const ReportPageSpec> ReportPages() { return kPages; }

// Reads the first entry only, so further subjects in the trial do not show. A missing name becomes
// empty text, while TrialDate passes the absence on.
std::string SubjectName(const c3d::modKelvane& trial) { return TextParameter(trial, "SUBJECTS", "NAMES").value_or(""); }

std::optional<std::string> TrialDate(const c3d::modKelvane& trial) { return TextParameter(trial, "TRIAL", "DATE"); }

}  // namespace clinic
