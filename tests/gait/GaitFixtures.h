#pragma once
// Trials for the gait calculations: points that follow given functions of
// time and an EVENT group of foot strikes and foot offs.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"
#include "gait/TrialSplines.h"
#include "gait/clsGcdCalcs.h"
#include "tests/support/Fixtures.h"
#include "tools/c3dwriter/C3dWriter.h"

namespace testsupport {

using Xyz = std::array<float, 3>;

struct TrackedPoint {
    std::string label;
    std::function<Xyz(double seconds)> at;
};

// A point standing at one place.
TrackedPoint StillPoint(const std::string& label, Xyz place);

// Reals at 100 Hz; frame k (from 1) lies at (k - 1) / 100 s.
c3dwriter::C3dWriter GaitTrial(const std::vector<TrackedPoint>& points,
                               const std::vector<c3dwriter::TrialEvent>& events, int frames = 300);

// Left strike, right off, right strike, left off at 0, 10, 50 and 62 % of
// each cycle from start, then a closing left strike: `cycles` left strides
// and one right stride fewer.
std::vector<c3dwriter::TrialEvent> AlternatingEvents(double start, double cycle, int cycles);

// An opened trial with the gait calculations of one command over it.
struct OpenedCalcs {
    OpenedTrial opened;
    gait::TrialSplines splines{opened.trial};
    gait::clsGcdCalcs calcs{splines};
    explicit OpenedCalcs(const c3dwriter::C3dWriter& writer, const std::string& name = "walk.c3d")
        : opened(writer, name) {}
};

}  // namespace testsupport
