#pragma once
// The frame data of the walking trial: point trajectories and analog samples
// computed from the gait timeline, with the labels that name them.
#include <string>
#include <vector>

#include "tools/sample/GaitTimeline.h"

namespace samplegen {

struct PointSpec {
    std::string label;
    std::string description;
    std::string group;  // "ANGLES", "MOMENTS", "POWERS", or "" for a marker
};

struct ChannelSpec {
    std::string label;
    std::string description;
    std::string units;
    float scale;  // units per stored count
};

struct ForcePlate {
    double centerX, centerY;  // mm
    double length, width;     // along X and Y, mm
};

std::vector<PointSpec> PointSpecs(int count);
std::vector<ChannelSpec> ChannelSpecs(int count);
// A plate under one left stance near the middle of the capture, away from the right foot.
ForcePlate PlaceForcePlate(const GaitTimeline& gait, double duration);

// The walker of WalkingTrial.h: a control subject (number 0 is the plain
// walker), and a patient's stiff left knee.
struct Subject {
    int number = 0;
    double spread = 0;     // degrees
    double stiffKnee = 0;  // degrees less left knee flexion at the swing peak
};

// frames x points x (X, Y, Z, residual), as the writer takes them.
std::vector<float> PointFrames(const GaitTimeline& gait, double rate, int frames, int points, Subject subject = {});
// frames x samples x channels, in stored counts (value / scale, rounded).
std::vector<float> AnalogFrames(const GaitTimeline& gait, const ForcePlate& plate, double rate, int frames,
                                int samplesPerFrame, int channels);

}  // namespace samplegen
