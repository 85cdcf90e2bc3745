/*
 * Builds lines, outlines and filled rectangles from Polyline and FillPolygon, so a back end
 * implements only the pure virtual calls. PlacedCanvas implements those by scaling and moving what
 * it gets and passing it on to its target. It holds the target by reference, so the target must
 * outlive it.
 */
#include "plot/Canvas.h"

namespace plot {

void Canvas::Line(Point from, Point to, const Pen& pen) {
    const Point points[] = {from, to};
    Polyline(points, pen);
}

void Canvas::Outline(const Rect& r, const Pen& pen) {
    // The first corner is repeated at the end because a polyline does not close itself.
    const Point points[] = {
        {r.Left, r.Top}, {r.Right(), r.Top}, {r.Right(), r.Bottom()}, {r.Left, r.Bottom()}, {r.Left, r.Top}};
    Polyline(points, pen);
}

void Canvas::FillRect(const Rect& r, Color fill) {
    const Point points[] = {{r.Left, r.Top}, {r.Right(), r.Top}, {r.Right(), r.Bottom()}, {r.Left, r.Bottom()}};
    FillPolygon(points, fill);
}

std::vector<Point> PlacedCanvas::Map(std::span<const Point> points) const {
    std::vector<Point> mapped;
    mapped.reserve(points.size());
    for (const Point& p : points) mapped.push_back(Map(p));
    return mapped;
}

void PlacedCanvas::Polyline(std::span<const Point> points, const Pen& pen) {
    Pen scaled = pen;
    // Widths and dash lengths are scaled but not moved; only positions take the offset.
    scaled.Width *= scale_;
    for (double& d : scaled.Dash) d *= scale_;
    target_.Polyline(Map(points), scaled);
}

void PlacedCanvas::FillPolygon(std::span<const Point> points, Color fill) { target_.FillPolygon(Map(points), fill); }

void PlacedCanvas::Text(const TextRun& run) {
    TextRun placed = run;
    placed.Baseline = Map(run.Baseline);
    placed.Face.Size *= scale_;
    placed.Width *= scale_;
    target_.Text(placed);
}

void PlacedCanvas::Clip(const std::optional<Rect>& area) {
    // This lifts the clip on the whole target, not just on the part this canvas covers.
    if (!area) return target_.Clip(std::nullopt);
    const Point topLeft = Map({area->Left, area->Top});
    target_.Clip(Rect{topLeft.X, topLeft.Y, area->Width * scale_, area->Height * scale_});
}

}  // namespace plot
