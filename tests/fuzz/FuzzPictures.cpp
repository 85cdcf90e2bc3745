// The pictures of arbitrary bytes opened as a C3D file, drawn onto the
// recording canvas (no toolkit, no display): a label over time and per
// stride, and the gait report, every page. Whatever the samples hold, every
// corner, width and text position that reaches a back end is a finite number.
#include <cmath>
#include <string>

#include "app/reports/PlotRefusal.h"
#include "plot/PlotContent.h"
#include "plot/RecordingCanvas.h"
#include "tests/fuzz/FuzzOneInput.h"
#include "tests/fuzz/InputFile.h"

namespace fuzz {

namespace {

bool Finite(plot::Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

void CheckDrawn(const plot::RecordingCanvas& canvas) {
    for (const plot::Drawn& item : canvas.Items()) {
        for (const plot::Point& p : item.Points) Require(Finite(p), "every corner drawn is a finite number");
        if (item.What == plot::Drawn::Kind::Line)
            Require(std::isfinite(item.Stroke.Width) && item.Stroke.Width > 0, "every line has a finite width");
        if (item.What == plot::Drawn::Kind::Text)
            Require(Finite(item.Run.Baseline) && std::isfinite(item.Run.Width), "every text stands at a finite place");
    }
}

void Draw(const c3d::modKelvane& trial, const plot::PlotRequest& request) {
    if (!app::PlotRefusal(trial, request).empty()) return;
    const plot::PlotContent content = plot::BuildPlot(trial, request, InputFile::Path());
    const int pages = plot::PageCount(content);
    Require(pages >= 1, "a picture has a page");
    for (int page = 0; page < pages && page < 4; ++page) {
        plot::RecordingCanvas canvas;
        plot::PaintPlot(canvas, {0, 0, 1200, 800}, content, std::nullopt, page);
        CheckDrawn(canvas);
    }
}

}  // namespace

void FuzzPictures(const uint8_t* data, std::size_t size) {
    const InputFile file(data, size);
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(InputFile::Path()) != c3d::kOpenOk) return;
    const std::string point = trial.PointLabels().Count() > 0 ? trial.PointLabels()(1) : "";
    const std::string channel = trial.AnalogLabels().Count() > 0 ? trial.AnalogLabels()(1) : "";
    Draw(trial, {plot::PlotKind::OverTime, point});
    Draw(trial, {plot::PlotKind::OverTime, channel});
    Draw(trial, {plot::PlotKind::Normalized, point});
    Draw(trial, {plot::PlotKind::Report, ""});
}

}  // namespace fuzz
