// How long the pictures take: a 300,000-sample channel over time into a
// 1600x900 PNG, SVG and PDF, and the gait report of a 60 s treadmill trial
// (its curves and measures gathered, then its pages drawn and encoded).
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "plot/PictureFile.h"

namespace {

// Content is built in memory and rendered to encoded bytes whose size or time is printed; no
// picture is saved. A synthetic channel is drawn first, then a report gathered from an opened
// trial. Both go through Render, which lays the content out and paints it page by page, and
// MedianMs repeats each step.
constexpr int kRounds = 7;

// The callable's result is dropped, so callers pass results out through captured variables such as
// bytes and report.
template <typename Run>
double MedianMs(Run run) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 7 sorted times this is index 3, with three on either side, so one slow first round does
    // not shift the figure.
    return times[kRounds / 2];
}

// Indexed by the numeric value of PictureFormat, so the order must follow that enum.
const char* const kNames[] = {"PNG", "SVG", "PDF"};

std::string Render(plot::PictureFormat format, const plot::PlotContent& content, plot::PixelSize size) {
    const plot::PictureLayout layout = plot::LayoutFor(content, size);
    return plot::RenderPicture(format, layout, [&](plot::Canvas& canvas, int page) {
        plot::PaintPlot(canvas, {0, 0, layout.Logical.Width, layout.Logical.Height}, content, std::nullopt, page);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);

    plot::TimeSeriesModel channel;
    channel.Title = "EMG";
    channel.Panels.push_back({"EMG", 0.0, 1.0 / 2000, {}});
    // A sine of about 628 samples per period plus a seven-sample sawtooth from 0 to 0.6.
    for (int i = 0; i < 300000; ++i)
        channel.Panels[0].Values.push_back(static_cast<float>(std::sin(i * 0.01) + (i % 7) * 0.1));
    const plot::PlotContent series = channel;
    for (plot::PictureFormat format : {plot::PictureFormat::Png, plot::PictureFormat::Svg, plot::PictureFormat::Pdf}) {
        std::size_t bytes = 0;
        const double ms = MedianMs([&] { bytes = Render(format, series, {1600, 900}).size(); });
        std::printf("time series, 300,000 samples to 1600x900 %s: %7.1f ms (%zu bytes)\n",
                    kNames[static_cast<int>(format)], ms, bytes);
    }

    const char* path = KELVANE_SHARED_DATA "/ezc3d_synth_treadmill60s.c3d";
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(path) != c3d::kOpenOk) {
        std::printf("cannot open %s\n", path);
        return 1;
    }
    plot::ReportModel report;
    // Splines and calcs are rebuilt each round, so no round profits from earlier fitting; opening
    // the trial is not included.
    const double gather = MedianMs([&] {
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        report = plot::BuildReport(calcs, path);
    });
    const plot::PlotContent content = report;
    for (plot::PictureFormat format : {plot::PictureFormat::Png, plot::PictureFormat::Pdf}) {
        const double draw = MedianMs([&] { Render(format, content, {0, 0}); });
        // The total adds two separate medians, and the same gather figure appears in both rows.
        std::printf(
            "report of %d strides, %d pages to %s: curves and measures %7.1f ms, drawn %7.1f ms, together %7.1f ms\n",
            trial.Trial().Events.ValidStrideCount, plot::PageCount(content), kNames[static_cast<int>(format)], gather,
            draw, gather + draw);
    }
    return 0;
}
