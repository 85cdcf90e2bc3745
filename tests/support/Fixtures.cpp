/*
 * Builds trials in memory, each larger one by changing a smaller one, and opens them from files of
 * their own. SmallTrial is the root: the analog, long and short-name trials start from it. The
 * patch functions work on the bytes after Build, and OpenedTrial takes either a writer or such
 * bytes.
 */
#include "tests/support/Fixtures.h"

namespace testsupport {

c3dwriter::C3dWriter SmallTrial(c3dwriter::Processor processor) {
    c3dwriter::C3dWriter w;
    w.processor = processor;
    w.pointCount = 3;
    w.frameCount = 5;
    w.scale = -0.1f;
    w.frameRate = 100;
    // Values run frame by frame, then point by point, four to a point: the last point of the last
    // frame (f = 4, p = 2) holds 204, 40, 3, 0.
    for (int f = 0; f < w.frameCount; ++f)
        for (int p = 0; p < w.pointCount; ++p)
            for (float v : {100.0f * static_cast<float>(p) + static_cast<float>(f), 10.0f * static_cast<float>(f),
                            1.5f * static_cast<float>(p), 0.0f})
                w.points.push_back(v);
    w.AddStandardParameters({"LHEE", "RHEE", "LTOE"});
    return w;
}

c3dwriter::C3dWriter AnalogTrial() {
    c3dwriter::C3dWriter w = SmallTrial();
    w.scale = 0.1f;
    // SmallTrial has already set its parameters from the old scale, so POINT SCALE is replaced to
    // agree with the new one.
    w.RemoveParameter("POINT", "SCALE");
    w.AddReals("POINT", "SCALE", {0.1f});
    w.analogChannels = 4;
    w.analogSamplesPerChannel = 10;
    for (int k = 0; k < w.frameCount; ++k)
        for (int s = 0; s < 10; ++s)
            for (int c = 0; c < 4; ++c)
                w.analog.push_back(1000.0f * static_cast<float>(k) + 10.0f * static_cast<float>(s) +
                                   static_cast<float>(c));
    w.AddStrings("ANALOG", "LABELS", {"EMG1", "EMG2", "EMG3", "EMG4"});
    w.AddStrings("ANALOG", "DESCRIPTIONS", {"a", "b", "c", "d"});
    return w;
}

c3dwriter::C3dWriter LongWalk(const std::vector<c3dwriter::TrialEvent>& events, int16_t firstFrame) {
    c3dwriter::C3dWriter w = SmallTrial();
    w.frameCount = 300;
    w.firstFrame = firstFrame;
    if (!events.empty()) w.AddEvents(events);
    return w;
}

c3dwriter::C3dWriter ShortNamesWalk() {
    c3dwriter::C3dWriter w = LongWalk({});
    // Each event takes two values, minutes then seconds, which the dimensions {2, 7} below
    // describe.
    const std::vector<float> times = {0, 1.00f, 0, 1.10f, 0, 1.50f, 0, 1.62f, 0, 2.00f, 0, 2.10f, 0, 2.50f};
    w.AddInts("EVENT", "USED", {7});
    w.AddStrings("EVENT", "LABELS", {"LHS", "RTO", "RHS", "LTO", "LHS", "RTO", "RHS"});
    w.AddStrings("EVENT", "CONTEXTS", std::vector<std::string>(7, ""));
    w.AddReals("EVENT", "TIMES", times, {2, 7});
    return w;
}

c3dwriter::C3dWriter Widened(c3dwriter::C3dWriter trial) {
    trial.analogChannels = 64;
    trial.analogSamplesPerChannel = 20;
    // The old samples were laid out for another channel count and must not stay.
    trial.analog.clear();
    return trial;
}

std::vector<c3dwriter::TrialEvent> WorkedExampleEvents(float rightOff) {
    return {{"Left", "Foot Strike", 1.00f},  {"Left", "Foot Off", 1.62f},     {"Left", "Foot Strike", 2.00f},
            {"Right", "Foot Off", rightOff}, {"Right", "Foot Strike", 1.50f}, {"Right", "Foot Off", 2.10f},
            {"Right", "Foot Strike", 2.50f}};
}

// A position of 0 or past the end throws, since at() checks the index.
void PatchByte(std::vector<uint8_t>& bytes, int64_t position, uint8_t value) {
    bytes.at(static_cast<std::size_t>(position - 1)) = value;
}

void PatchWord(std::vector<uint8_t>& bytes, int64_t position, uint16_t value) {
    PatchByte(bytes, position, static_cast<uint8_t>(value & 0xFF));
    PatchByte(bytes, position + 1, static_cast<uint8_t>(value >> 8));
}

// Members are set up in declaration order, so the file is written before the open; they go in
// reverse, so the trial is destroyed before its folder is removed.
OpenedTrial::OpenedTrial(const std::vector<uint8_t>& bytes, const std::string& name)
    : path(dir.Write(name, bytes)), code(trial.OpenC3dFile(path)) {}

OpenedTrial::OpenedTrial(const c3dwriter::C3dWriter& writer, const std::string& name)
    : OpenedTrial(writer.Build(), name) {}

}  // namespace testsupport
