/*
 * Builds a synthetic C3D trial and keeps it as a temp file that later runs reuse. The caller gets
 * only the path; on first use it waits while a forked child generates and writes the data. Values
 * follow from frame, point, sample and channel indexes, so each build repeats them.
 */
#include "bench/LargeTrial.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/c3dwriter/C3dWriter.h"

namespace bench {

namespace {

constexpr int kPoints = 200;
constexpr int kFrames = 30000;
constexpr int kChannels = 64;
constexpr int kSamples = 10;

c3dwriter::C3dWriter LargeTrial() {
    c3dwriter::C3dWriter w;
    w.pointCount = kPoints;
    w.frameCount = kFrames;
    w.analogChannels = kChannels;
    w.analogSamplesPerChannel = kSamples;
    // In C3D a negative scale marks the data as stored in reals.
    w.scale = -0.1f;
    w.frameRate = 100;
    w.points.reserve(static_cast<std::size_t>(kFrames) * kPoints * 4);
    // Four floats per point, frame by frame: point 0 in frame 100 gives about 1001.3, 0, 903 and
    // 0.
    for (int f = 0; f < kFrames; ++f)
        for (int p = 0; p < kPoints; ++p)
            for (float v : {1000.0f + static_cast<float>(p) + 0.013f * static_cast<float>(f),
                            0.5f * static_cast<float>(p), 900.0f + static_cast<float>(f % 97), 0.0f})
                w.points.push_back(v);
    w.analog.reserve(static_cast<std::size_t>(kFrames) * kSamples * kChannels);
    for (int f = 0; f < kFrames; ++f)
        for (int s = 0; s < kSamples; ++s)
            for (int c = 0; c < kChannels; ++c) w.analog.push_back(0.001f * static_cast<float>(c + s + f % 1000));
    std::vector<std::string> pointLabels, analogLabels;
    for (int p = 1; p <= kPoints; ++p) pointLabels.push_back("M" + std::to_string(p));
    for (int c = 1; c <= kChannels; ++c) analogLabels.push_back("A" + std::to_string(c));
    w.AddStandardParameters(pointLabels, analogLabels);
    // Alternating strikes and offs every 0.5 s: a valid stride at every other event.
    static constexpr const char* kCycle[][2] = {
        {"Left", "Foot Strike"}, {"Right", "Foot Off"}, {"Right", "Foot Strike"}, {"Left", "Foot Off"}};
    std::vector<c3dwriter::TrialEvent> events;
    // Times run from 1.0 s to 120.5 s, within the 300 s of the trial; left strikes at i = 0 and 4
    // fall at 1.0 s and 3.0 s.
    for (int i = 0; i < 240; ++i)
        events.push_back({kCycle[i % 4][0], kCycle[i % 4][1], 1.0f + 0.5f * static_cast<float>(i)});
    w.AddEvents(events);
    return w;
}

}  // namespace

// A child process builds the file, so that its buffers never count in the
// caller's memory figures.
std::string LargeTrialFile() {
    const auto path = std::filesystem::temp_directory_path() / "kelvane_bench_series_200x30000.c3d";
    // The name alone decides, so after a change to the trial the old file must be deleted.
    if (std::filesystem::exists(path)) return path.string();
    std::printf("writing %s ...\n", path.c_str());
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::vector<uint8_t> bytes = LargeTrial().Build();
        const auto partial = path.string() + ".part";
        // This temporary stream closes at the end of the statement, before the rename; a run
        // stopped while writing leaves only the .part file, which the check above ignores.
        std::ofstream(partial, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(partial, path);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return path.string();
}

}  // namespace bench
