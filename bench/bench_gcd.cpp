// GCD files of a long treadmill trial: every table row for both sides, about
// 100 valid strides. Prints the time of the whole command, of fitting the
// splines, the cost per stride once they are fitted, and, for comparison, the
// cost per stride when every stride fits its splines afresh (the per-call
// definition). Two trial lengths show that the per-stride cost stays put.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "app/reports/GaitReports.h"
#include "gait/clsGcdCalcs.h"
#include "tools/c3dwriter/C3dWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr double kCycle = 1.1;  // seconds per stride
constexpr int kCycles = 53;     // 53 left and 52 right strides; 213 events fit the one-byte EVENT dimension

std::vector<std::string> Labels() {
    std::vector<std::string> labels = {"LTOE", "RTOE"};
    for (const char side : {'L', 'R'})
        for (const gait::GcdCurveRow& row : gait::GcdCurveTable()) labels.push_back(side + std::string(row.Label));
    return labels;
}

std::vector<uint8_t> TreadmillTrial(int frames) {
    c3dwriter::C3dWriter w;
    const std::vector<std::string> labels = Labels();
    w.pointCount = static_cast<int16_t>(labels.size());
    w.frameCount = frames;
    w.frameRate = 100;
    w.points.reserve(static_cast<std::size_t>(frames) * labels.size() * 4);
    for (int k = 0; k < frames; ++k) {
        const double t = k / 100.0;
        for (std::size_t p = 0; p < labels.size(); ++p) {
            const double phase = 2 * std::numbers::pi * t / kCycle + static_cast<double>(p);
            const double toeX = p < 2 ? 1200 / kCycle * t : 0;  // walking along X
            w.points.insert(w.points.end(),
                            {static_cast<float>(toeX + 40 * std::sin(phase)), static_cast<float>(10 * std::cos(phase)),
                             static_cast<float>(5 * std::sin(2 * phase)), 0.0f});
        }
    }
    w.AddStandardParameters(labels);
    std::vector<c3dwriter::TrialEvent> events;
    for (int n = 0; n <= kCycles; ++n) {
        const auto at = [n](double share) { return static_cast<float>(0.5 + (n + share) * kCycle); };
        events.push_back({"Left", "Foot Strike", at(0)});
        if (n == kCycles) break;
        events.push_back({"Right", "Foot Off", at(0.10)});
        events.push_back({"Right", "Foot Strike", at(0.50)});
        events.push_back({"Left", "Foot Off", at(0.62)});
    }
    w.AddEvents(events);
    return w.Build();
}

class NullSink final : public text::ReportSink {
  public:
    void WritePiece(std::string_view) override {}
};

void Measure(const std::filesystem::path& folder, int frames) {
    const std::string path = (folder / ("treadmill" + std::to_string(frames) + ".c3d")).string();
    {
        const std::vector<uint8_t> bytes = TreadmillTrial(frames);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    c3d::modKelvane trial;
    Clock::time_point start = Clock::now();
    if (trial.OpenC3dFile(path) != c3d::kOpenOk) {
        std::printf("%d frames: the trial did not open\n", frames);
        return;
    }
    const double open = Seconds(start);
    dialogs::ScriptedMessageBox noQuestions({});
    NullSink pane;

    // The whole command: every file, fitting included.
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    const int strides = calcs.ValidStrideCount();
    bool yesToAll = true;
    start = Clock::now();
    const app::GcdRunResult run = app::WriteGcdFiles(calcs, noQuestions, nullptr, yesToAll, pane);
    const double command = Seconds(start);

    // Fitting alone: every label's splines, from a fresh cache.
    gait::TrialSplines fresh(trial);
    start = Clock::now();
    for (const std::string& label : Labels()) fresh.Point(fresh.PointIndex(label));
    const double fitting = Seconds(start);

    // Per stride once fitted: the same command again over the warm cache.
    start = Clock::now();
    app::WriteGcdFiles(calcs, noQuestions, nullptr, yesToAll, pane);
    const double warm = Seconds(start);

    // Per stride when each stride fits afresh, over the first ten strides.
    constexpr int kSampled = 10;
    start = Clock::now();
    for (int i = 1; i <= kSampled && i <= strides; ++i) {
        gait::TrialSplines perStride(trial);
        gait::clsGcdCalcs oneStride(perStride);
        oneStride.WriteStrideGcdFile(i, oneStride.StrideGcdFileName(i));
    }
    const double refit = Seconds(start) / kSampled;

    std::printf("%6d frames, %zu points, %d strides: open %.1f ms; gcd command %.1f ms (%d written, %d not)\n", frames,
                Labels().size(), strides, open * 1e3, command * 1e3, run.Written, run.NotWritten);
    std::printf("       fitting every label %.1f ms; per stride fitted %.3f ms, refitted each stride %.2f ms\n",
                fitting * 1e3, warm / strides * 1e3, refit * 1e3);
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bench-gcd-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    for (const int frames : {6000, 24000}) Measure(folder, frames);
    std::filesystem::remove_all(folder);
    return 0;
}
