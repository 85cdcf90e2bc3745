/*
 * Builds a trial whose mean and spread can be worked out by hand, and tells a side's colour by how
 * far one channel leads both others.
 */
#include "tests/plot/PlotFixtures.h"

#include <cmath>
#include <numbers>

namespace testsupport {

c3dwriter::C3dWriter KnownCurveTrial() {
    const TrackedPoint left{
        "LKneeAngles", [](double t) {
            const double phase = t - 0.5;
            // The first left stride starts at phase 0: at 0.75 s the curve is 10 - 2 = 8, and one
            // cycle later 10 + 2 = 12.
            const double offset = phase < 1.0 ? -kStrideOffset : kStrideOffset;
            return Xyz{static_cast<float>(kSineAmplitude * std::sin(2 * std::numbers::pi * phase) + offset), 0.0f,
                       0.0f};
        }};
    return GaitTrial({left, StillPoint("RKneeAngles", {static_cast<float>(kRightLevel), 0, 0})},
                     AlternatingEvents(0.5, 1.0, 2));
}

bool IsReddish(Rgb pixel, int margin) { return pixel.R > pixel.G + margin && pixel.R > pixel.B + margin; }

bool IsGreenish(Rgb pixel, int margin) { return pixel.G > pixel.R + margin && pixel.G > pixel.B + margin; }

}  // namespace testsupport
