/*
 * Builds gait trials in memory: GaitTrial samples each point's function of time into a C3D writer,
 * and AlternatingEvents supplies a regular pattern of strikes and offs to pass along with the
 * points.
 */
#include "tests/gait/GaitFixtures.h"

#include <gtest/gtest.h>

namespace testsupport {

TrackedPoint StillPoint(const std::string& label, Xyz place) {
    return {label, [place](double) { return place; }};
}

c3dwriter::C3dWriter GaitTrial(const std::vector<TrackedPoint>& points,
                               const std::vector<c3dwriter::TrialEvent>& events, int frames) {
    c3dwriter::C3dWriter w;
    w.pointCount = static_cast<int16_t>(points.size());
    w.frameCount = frames;
    // A negative scale marks C3D point data as reals.
    w.scale = -0.1f;
    w.frameRate = 100;
    // Points run within each frame in the same order as the labels below, which is what ties a
    // label to its data.
    for (int k = 1; k <= frames; ++k)
        for (const TrackedPoint& p : points) {
            const Xyz xyz = p.at((k - 1) / 100.0);
            w.points.insert(w.points.end(), {xyz[0], xyz[1], xyz[2], 0.0f});
        }
    std::vector<std::string> labels;
    for (const TrackedPoint& p : points) labels.push_back(p.label);
    w.AddStandardParameters(labels);
    if (!events.empty()) w.AddEvents(events);
    return w;
}

std::vector<c3dwriter::TrialEvent> AlternatingEvents(double start, double cycle, int cycles) {
    std::vector<c3dwriter::TrialEvent> events;
    // With start 1, cycle 1 and n 0, the share 0.62 gives 1.62 s.
    const auto at = [&](int n, double share) { return static_cast<float>(start + (n + share) * cycle); };
    for (int n = 0; n < cycles; ++n) {
        events.push_back({"Left", "Foot Strike", at(n, 0.0)});
        events.push_back({"Right", "Foot Off", at(n, 0.10)});
        events.push_back({"Right", "Foot Strike", at(n, 0.50)});
        events.push_back({"Left", "Foot Off", at(n, 0.62)});
    }
    // Without this strike the last left stride would have no end.
    events.push_back({"Left", "Foot Strike", at(cycles, 0.0)});
    return events;
}

}  // namespace testsupport
