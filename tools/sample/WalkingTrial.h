#pragma once
// A realistic walking trial at 100 Hz: heel and toe markers that stand still
// in stance and swing forward, model outputs (joint angles, moments, powers)
// that follow each foot's gait cycle, a force plate and EMG channels at 10
// samples per frame, and an EVENT group whose strikes and foot offs match the
// marker motion. The same options always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/c3dwriter/C3dWriter.h"

namespace samplegen {

struct TrialOptions {
    int frames = 1000;  // 10 s at 100 Hz
    // LTOE, RTOE, LHEE, RHEE, then the model outputs, then body markers M001, M002, ...
    int points = 16;
    // FX1 .. MZ1 of one force plate, then EMG channels.
    int analogChannels = 8;
    bool integerStorage = false;  // 16-bit words with a scale that fits the data; reals otherwise
    c3dwriter::Processor processor = c3dwriter::Processor::Intel;
    // Filler parameters (group PROCESSING) that grow the parameter section.
    int extraParameters = 0;
    // The first events of the walk that the EVENT group keeps (a dimension holds at most 255).
    int maxEvents = 255;
    // A control subject (from 1; 0: none), as samples of a lab's healthy
    // controls: each joint angle component is shifted over the whole cycle by
    // the subject's own offset, drawn from a normal distribution of SD
    // controlSpread degrees, the same on both sides, and the right side is
    // reported in the left's sense (not mirrored).
    int control = 0;
    double controlSpread = 3.0;
    // A patient's stiff left knee, the one asymmetry a picture against normal
    // data shows: LKneeAngles X flexes this many degrees less at its swing
    // peak (of about 59), its stance and the right knee as they are.
    double stiffKnee = 0;
    // LKneeAngles not measured (residual -1, values 0) from 3.0 to 3.3 s, inside one left stride.
    bool kneeGap = false;
    // Kinetics as from one force plate that only the left foot strikes: the left moments and powers
    // valid in the left foot's stances only, the right ones never; samples not valid are zeros with
    // residual -1, as capture software stores them.
    bool onePlate = false;
};

inline constexpr float kFrameRate = 100;
inline constexpr int16_t kAnalogSamplesPerFrame = 10;

// Empty when the options can be written; otherwise what is wrong with them.
std::string OptionsProblem(const TrialOptions& options);

// The whole trial ready to Build(); the options must have no problem.
c3dwriter::C3dWriter MakeWalkingTrial(const TrialOptions& options);

}  // namespace samplegen
