#pragma once
// The events of the EVENT group as the published convention stores them: the
// side in CONTEXTS (Left, Right), the kind in LABELS (Foot Strike, Foot Off),
// the seconds in row 2 of a 2 x n TIMES.
#include "c3d/C3dRecords.h"

namespace c3d {

class modKelvane;

// The group's events, listed in column order and held inside the walk (not
// yet sorted); blank when USED is missing or 0, or when any of its columns
// cannot be read.
TrialEvents ReadEventGroup(const modKelvane& trial);

}  // namespace c3d
