#pragma once
// The drawing onto a QPainter: the window's canvas and the PNG on Linux.
// Antialiased; text in the sans-serif face at the width the shared metrics give.
#include <QPainter>

#include "plot/Canvas.h"

namespace plot {

class QtCanvas final : public Canvas {
  public:
    explicit QtCanvas(QPainter& painter);
    ~QtCanvas() override;
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void FillPolygon(std::span<const Point> points, Color fill) override;
    void Text(const TextRun& run) override;
    void Clip(const std::optional<Rect>& area) override;

  private:
    QPainter& painter_;
    QFont regular_;
    QFont bold_;
};

}  // namespace plot
