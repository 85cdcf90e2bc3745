#pragma once
// A trial whose curves are known: LKneeAngles X is a sine over each 1 s
// cycle plus a constant that differs per stride; RKneeAngles stays far
// above it; Y and Z are flat.
#include "tests/gait/GaitFixtures.h"

namespace testsupport {

inline constexpr double kSineAmplitude = 10;
inline constexpr double kStrideOffset = 2;  // left strides at -2 and +2
inline constexpr double kRightLevel = 40;

// Two left strides (0.5-1.5 s, 1.5-2.5 s) and one right (1.0-2.0 s).
c3dwriter::C3dWriter KnownCurveTrial();

// A pixel of a PNG as any back end made it.
struct Rgb {
    int R = 0;
    int G = 0;
    int B = 0;
};
// Red or green as the sides are drawn, with some room for blending.
bool IsReddish(Rgb pixel, int margin);
bool IsGreenish(Rgb pixel, int margin);

}  // namespace testsupport
