/*
 * Looks up, for a point label, the panels to draw with their planes, direction words and y ranges.
 * The data sits in constant arrays, one per label, and one table ties each array to its label.
 * PanelPlanFor walks that table and hands out a pointer into it, so a plan stays valid for the
 * whole run and callers never free it.
 */
#include "clinic/PanelPlan.h"

#include <string>

#include "text/Strings.h"

namespace clinic {

namespace {

// Components count from 0 here, whereas NormCurve counts them from 1, so add 1 before looking up a
// norm.
constexpr PanelSpec kPelvis[] = {{0, "Sagittal", "Ant", "Post", -10, 30},
                                 {1, "Coronal", "Up", "Down", -20, 20},
                                 {2, "Transverse", "Int", "Ext", -30, 30}};
constexpr PanelSpec kHip[] = {{0, "Sagittal", "Flex", "Ext", -20, 60},
                              {1, "Coronal", "Add", "Abd", -30, 30},
                              {2, "Transverse", "Int", "Ext", -30, 30}};
constexpr PanelSpec kKnee[] = {{0, "Sagittal", "Flex", "Ext", -15, 75},
                               {1, "Coronal", "Add", "Abd", -30, 30},
                               {2, "Transverse", "Int", "Ext", -30, 30}};
constexpr PanelSpec kAnkle[] = {{0, "Sagittal", "Dors", "Plan", -30, 30},
                                {1, "Coronal", "Inv", "Ev", -30, 30},
                                {2, "Transverse", "Int", "Ext", -30, 30}};
constexpr PanelSpec kFootProgression[] = {{2, "Transverse", "Int", "Ext", -30, 30}};
// The sagittal words swap against the hip angles: a positive moment reads Ext, a positive angle
// Flex.
constexpr PanelSpec kHipMoment[] = {{0, "Sagittal", "Ext", "Flex", -1, 2},
                                    {1, "Coronal", "Abd", "Add", -1, 1.5},
                                    {2, "Transverse", "Int", "Ext", -0.5, 0.5}};
constexpr PanelSpec kKneeMoment[] = {{0, "Sagittal", "Ext", "Flex", -1, 1.5},
                                     {1, "Coronal", "Abd", "Add", -0.5, 1},
                                     {2, "Transverse", "Int", "Ext", -0.5, 0.5}};
constexpr PanelSpec kAnkleMoment[] = {{0, "Sagittal", "Plan", "Dors", -0.5, 2},
                                      {1, "Coronal", "Inv", "Ev", -0.5, 0.5},
                                      {2, "Transverse", "Int", "Ext", -0.5, 0.5}};
constexpr PanelSpec kHipPower[] = {{2, "Power", "Gen", "Abs", -2, 3}};
constexpr PanelSpec kKneePower[] = {{2, "Power", "Gen", "Abs", -3, 2}};
constexpr PanelSpec kAnklePower[] = {{2, "Power", "Gen", "Abs", -2, 5}};

// Kinetic is true for the six moment and power rows, whose ranges depend on body mass.
constexpr LabelPlan kPlans[] = {
    {"PelvisAngles", false, kPelvis},
    {"HipAngles", false, kHip},
    {"KneeAngles", false, kKnee},
    {"AnkleAngles", false, kAnkle},
    {"FootProgressAngles", false, kFootProgression},
    {"HipMoment", true, kHipMoment},
    {"KneeMoment", true, kKneeMoment},
    {"AnkleMoment", true, kAnkleMoment},
    {"HipPower", true, kHipPower},
    {"KneePower", true, kKneePower},
    {"AnklePower", true, kAnklePower},
};

}  // namespace

const LabelPlan* PanelPlanFor(std::string_view label) {
    const std::string key = text::NameKey(label);
    for (const LabelPlan& plan : kPlans) {
        const std::string own = text::NameKey(plan.Label);
        // The side letter must be the one extra character: LKneeAngles has 11 characters against
        // 10 for KneeAngles, and the rest must match whole.
        if (key == own || (key.size() == own.size() + 1 && (key[0] == 'L' || key[0] == 'R') && key.substr(1) == own))
            return &plan;
    }
    return nullptr;
}

}  // namespace clinic
