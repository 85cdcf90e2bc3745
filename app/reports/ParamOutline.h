#pragma once
// The parameter section as an outline, read in one walk: the groups in file
// order (each group number once, at its first record), each with its
// parameters in file order wherever they stand, and under a character LABELS
// parameter of POINT or ANALOG its label strings.
// The listings print from it and the window's tree draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"

namespace app {

struct OutlineParameter {
    std::string Name;
    int32_t Position = 0;             // file position of the record, to read its values again
    std::vector<std::string> Labels;  // in listing order; only under POINT or ANALOG
};

struct OutlineGroup {
    c3d::ParamRecord Record;  // the group's own record (a name, no values)
    std::vector<OutlineParameter> Parameters;
};

using ParamOutline = std::vector<OutlineGroup>;

// Without labels the outline holds no values at all: what the listings need.
ParamOutline BuildParamOutline(const c3d::modKelvane& trial, bool withLabels = true);

// The groups whose labels become tree nodes, compared after upper-casing.
bool IsLabelGroup(const std::string& groupName);

}  // namespace app
