/*
 * Each draw call appends one item with its own copy of the points and the clip area in force at
 * that moment, so items_ keeps the drawing order. The lookups scan that list by kind and by exact
 * colour or text.
 */
#include "plot/RecordingCanvas.h"

namespace plot {

void RecordingCanvas::Polyline(std::span<const Point> points, const Pen& pen) {
    items_.push_back({Drawn::Kind::Line, {points.begin(), points.end()}, pen, {}, {}, clip_});
}

void RecordingCanvas::FillPolygon(std::span<const Point> points, Color fill) {
    items_.push_back({Drawn::Kind::Fill, {points.begin(), points.end()}, {}, fill, {}, clip_});
}

void RecordingCanvas::Text(const TextRun& run) {
    items_.push_back({Drawn::Kind::Text, {run.Baseline}, {}, {}, run, clip_});
}

// The pointers lead into items_, and a further draw call may move its elements, so look up after
// the drawing is finished.
std::vector<const Drawn*> RecordingCanvas::Lines(Color colour) const {
    std::vector<const Drawn*> found;
    for (const Drawn& d : items_)
        if (d.What == Drawn::Kind::Line && d.Stroke.Colour == colour) found.push_back(&d);
    return found;
}

std::vector<const Drawn*> RecordingCanvas::Fills(Color colour) const {
    std::vector<const Drawn*> found;
    for (const Drawn& d : items_)
        if (d.What == Drawn::Kind::Fill && d.Fill == colour) found.push_back(&d);
    return found;
}

std::vector<const Drawn*> RecordingCanvas::Texts(std::string_view chars) const {
    std::vector<const Drawn*> found;
    for (const Drawn& d : items_)
        if (d.What == Drawn::Kind::Text && d.Run.Chars == chars) found.push_back(&d);
    return found;
}

}  // namespace plot
