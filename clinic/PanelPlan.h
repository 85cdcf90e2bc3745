#pragma once
// The panels a clinician reads for the labels of the common clinical models:
// which components, the plane, the words for the two directions of the axis,
// and the standard y range of a clinical gait report, so that noise does not
// look like deviation and two reports compare at a glance. A curve outside
// the range widens it rather than being cut.
//
// | label | panels (component: plane, top / bottom, range) |
// |---|---|
// | PelvisAngles | X: Sagittal, Ant / Post, -10..30 deg · Y: Coronal, Up / Down, -20..20 · Z: Transverse, Int / Ext,
// -30..30 | | HipAngles | X: Sagittal, Flex / Ext, -20..60 · Y: Coronal, Add / Abd, -30..30 · Z: Transverse, Int / Ext,
// -30..30 | | KneeAngles | X: Sagittal, Flex / Ext, -15..75 · Y: Coronal, Add / Abd, -30..30 · Z: Transverse, Int /
// Ext, -30..30 | | AnkleAngles | X: Sagittal, Dors / Plan, -30..30 · Y: Coronal, Inv / Ev, -30..30 · Z: Transverse, Int
// / Ext, -30..30 | | FootProgressAngles | Z: Transverse, Int / Ext, -30..30 (the other two mean nothing) | | HipMoment
// | X: Sagittal, Ext / Flex, -1..2 Nm/kg · Y: Coronal, Abd / Add, -1..1.5 · Z: Transverse, Int / Ext, -0.5..0.5 | |
// KneeMoment | X: Sagittal, Ext / Flex, -1..1.5 · Y: Coronal, Abd / Add, -0.5..1 · Z: Transverse, Int / Ext, -0.5..0.5
// | | AnkleMoment | X: Sagittal, Plan / Dors, -0.5..2 · Y: Coronal, Inv / Ev, -0.5..0.5 · Z: Transverse, Int / Ext,
// -0.5..0.5 | | HipPower, KneePower, AnklePower | Z: Power, Gen / Abs, -2..3, -3..2, -2..5 W/kg (power is one value,
// stored in Z) |
//
// Ranges of moments and powers hold for values per kg only (see ClinicalUnits.h).
#include <span>
#include <string_view>

namespace clinic {

struct PanelSpec {
    int Component = 0;  // 0 X, 1 Y, 2 Z
    std::string_view Plane;
    std::string_view Up, Down;  // what a value above, and below, zero means
    double Low = 0, High = 0;   // the standard range
};

struct LabelPlan {
    std::string_view Label;  // after the side letter
    bool Kinetic = false;    // its range holds for values per kg only
    std::span<const PanelSpec> Panels;
};

// The plan of a label with or without its side letter, in any letter case;
// nothing for a label the table does not hold.
const LabelPlan* PanelPlanFor(std::string_view label);

}  // namespace clinic
