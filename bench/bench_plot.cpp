// How long the pictures take: a 300,000-sample channel over time into a
// 1600x900 image, and the gait report of a 60 s treadmill trial (its
// curves and measures gathered, then its first page drawn).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "plot/Painters.h"
#include "plot/qt/QtCanvas.h"

namespace {

constexpr int kRounds = 7;

template <typename Run>
double MedianMs(Run run) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[kRounds / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);

    plot::TimeSeriesModel channel;
    channel.Title = "EMG";
    channel.Panels.push_back({"EMG", 0.0, 1.0 / 2000, {}});
    for (int i = 0; i < 300000; ++i)
        channel.Panels[0].Values.push_back(static_cast<float>(std::sin(i * 0.01) + (i % 7) * 0.1));
    QImage image(1600, 900, QImage::Format_RGB32);
    const double series = MedianMs([&] {
        QPainter painter(&image);
        plot::QtCanvas canvas(painter);
        plot::PaintTimeSeries(canvas, {0, 0, 1600, 900}, channel);
    });
    std::printf("time series, 300,000 samples to 1600x900:  %7.1f ms\n", series);

    const char* path = KELVANE_SHARED_DATA "/ezc3d_synth_treadmill60s.c3d";
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(path) != c3d::kOpenOk) {
        std::printf("cannot open %s\n", path);
        return 1;
    }
    plot::ReportModel report;
    const double gather = MedianMs([&] {
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        report = plot::BuildReport(calcs, path);
    });
    QImage page(static_cast<int>(plot::kReportPage.Width), static_cast<int>(plot::kReportPage.Height),
                QImage::Format_RGB32);
    const double draw = MedianMs([&] {
        QPainter painter(&page);
        plot::QtCanvas canvas(painter);
        plot::PaintReportPage(canvas, report, 0);
    });
    std::printf("report of %d strides: curves and measures %7.1f ms, first page drawn %7.1f ms, together %7.1f ms\n",
                trial.Trial().Events.ValidStrideCount, gather, draw, gather + draw);
    return 0;
}
