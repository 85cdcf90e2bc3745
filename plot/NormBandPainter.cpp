// The normal band under a cycle panel and its entry in the legend.
#include <cmath>

#include "plot/CyclePanel.h"
#include "plot/Text.h"

namespace plot {

namespace {

// Null means that there is no band at all or none for this component; the callers treat both
// alike. The pointer leads into the model and is good only as long as the model is unchanged.
const MeanAndSd* BandOf(const NormalizedModel& model, std::size_t component) {
    if (!model.Band || !model.Band->Components[component]) return nullptr;
    return &*model.Band->Components[component];
}

}  // namespace

void WidenByNormBand(Range& range, const NormalizedModel& model, std::size_t component) {
    const MeanAndSd* band = BandOf(model, component);
    if (!band) return;
    for (std::size_t j = 0; j < band->Mean.size(); ++j) {
        const double low = static_cast<double>(band->Mean[j]) - band->Sd[j];
        const double high = static_cast<double>(band->Mean[j]) + band->Sd[j];
        // A sample that is not finite is passed over and the rest still widen the range. The range
        // may come in with Low above High, as CycleValueRange starts it; the first finite sample
        // then sets both ends.
        if (!std::isfinite(low) || !std::isfinite(high)) continue;
        range.Low = std::min(range.Low, low);
        range.High = std::max(range.High, high);
    }
}

void DrawNormBand(Canvas& canvas, const PanelFrame& frame, const NormalizedModel& model, std::size_t component) {
    const MeanAndSd* norms = BandOf(model, component);
    if (!norms) return;
    // SdBand gives no points when one of them is not finite, and then no band is drawn.
    if (const std::vector<Point> band = SdBand(*norms, frame); !band.empty()) canvas.FillPolygon(band, kNormBandGrey);
}

double DrawNormBandLegend(Canvas& canvas, const Rect& box, const NormalizedModel& model, double textSize) {
    if (!model.Band) return 0;
    const NormBand& band = *model.Band;
    double x = box.Left;
    std::string text;
    // BandFor leaves the label empty when the norms hold none of the components. The legend then
    // says so, without a swatch.
    if (band.Label.empty()) {
        text = "no normal data for this label";
    } else {
        canvas.FillRect({x, box.CenterY() - textSize * 0.6, textSize * 2, textSize * 1.2}, kNormBandGrey);
        x += textSize * 2.5;
        text = "normal " + Latin1ToUtf8(band.Label) + " ± 1 SD (n = " + std::to_string(band.Strides) + ")";
    }
    const Rect textBox{x, box.Top, textSize * 24, box.Height};
    // The width counts the swatch as well: at text size 10 the text starts 25 units in, and those
    // 25 are added to its own width.
    return x - box.Left + DrawText(canvas, textBox, text, {textSize, false}, kBlack, HAlign::Left, VAlign::Middle);
}

std::string NormBandNote(const NormalizedModel& model, std::size_t component) {
    if (!model.Band) return "";
    // Asked per component, so one panel can lack normal data while its neighbour shows a count.
    if (!BandOf(model, component)) return " · no normal data";
    return " · normal n = " + std::to_string(model.Band->Strides);
}

double DrawNormBandKey(Canvas& canvas, const Rect& box, double textSize) {
    canvas.FillRect({box.Left, box.Top + 2, 28, textSize * 1.4}, kNormBandGrey);
    DrawText(canvas, {box.Left + 36, box.Top, box.Width - 36, textSize * 1.8}, "Normal data: mean ± 1 SD",
             {textSize, false}, kBlack, HAlign::Left, VAlign::Middle);
    // Slightly more than the text box's 1.8 text sizes, which leaves a gap before whatever is
    // placed below.
    return textSize * 2;
}

}  // namespace plot
