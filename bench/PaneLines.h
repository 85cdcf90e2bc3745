#pragma once
// What the window panes are timed with on both toolkits: the lines of a
// 300,000-line report, shaped like the tagged analog report's rows, and a
// trial whose analog data report is as long.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/c3dwriter/C3dWriter.h"

namespace bench {

inline constexpr int kPaneLines = 300000;

inline std::vector<std::string> PaneReportLines() {
    std::vector<std::string> lines;
    lines.reserve(kPaneLines);
    char row[96];
    for (int i = 0; i < kPaneLines; ++i) {
        std::snprintf(row, sizeof row, "%s  %03d  %04d  %08.5f  %.8f",
                      i % 10 ? "                 " : "Left  Foot Strike", i / 10 + 1, i + 1, i / 10 * 0.01,
                      (i % 97) * 0.0123456789);
        lines.emplace_back(row);
    }
    return lines;
}

inline constexpr int kPaneRounds = 5;

inline double Seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <typename Run>
double Median(Run run) {
    std::vector<double> times;
    for (int i = 0; i < kPaneRounds; ++i) times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[kPaneRounds / 2];
}

// One analog channel EMG1 of 10 samples a frame, kPaneLines samples in all.
inline std::string WritePaneTrial(const std::filesystem::path& folder) {
    c3dwriter::C3dWriter w;
    w.pointCount = 1;
    w.frameCount = kPaneLines / 10;
    w.analogChannels = 1;
    w.analogSamplesPerChannel = 10;
    for (int i = 0; i < kPaneLines; ++i) w.analog.push_back(static_cast<float>(i % 1000) * 0.001f);
    w.AddStandardParameters({"LTOE"}, {"EMG1"});
    const std::vector<uint8_t> bytes = w.Build();
    const std::string path = (folder / "bench_pane.c3d").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

}  // namespace bench
