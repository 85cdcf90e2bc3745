#pragma once
// A canvas that keeps what was drawn where, in order: the back end the
// pictures' tests read, with no toolkit and no pixels.
#include <optional>
#include <vector>

#include "plot/Canvas.h"

namespace plot {

struct Drawn {
    enum class Kind { Line, Fill, Text };
    Kind What = Kind::Line;
    std::vector<Point> Points;  // a line's or a polygon's corners; a text's baseline start
    Pen Stroke;                 // a line's
    Color Fill;                 // a polygon's
    TextRun Run;                // a text's
    std::optional<Rect> ClipArea;
};

class RecordingCanvas final : public Canvas {
  public:
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void FillPolygon(std::span<const Point> points, Color fill) override;
    void Text(const TextRun& run) override;
    void Clip(const std::optional<Rect>& area) override { clip_ = area; }

    const std::vector<Drawn>& Items() const { return items_; }
    std::vector<const Drawn*> Lines(Color colour) const;
    std::vector<const Drawn*> Fills(Color colour) const;
    // The text runs whose characters are exactly these.
    std::vector<const Drawn*> Texts(std::string_view chars) const;

  private:
    std::vector<Drawn> items_;
    std::optional<Rect> clip_;
};

}  // namespace plot
