#pragma once
// The drawing onto GDI+ graphics: the Win32 plot window's canvas and the PNG
// on Windows. Antialiased; text in the sans-serif face at the width the
// shared metrics give.
#include "plot/Canvas.h"
#include "plot/gdiplus/GdiplusFlat.h"

namespace plot {

// Starts GDI+ once for the process; false when the system has none.
bool StartGdiplus();

class GdiplusCanvas final : public Canvas {
  public:
    explicit GdiplusCanvas(gdiplus::GpGraphics* graphics);
    ~GdiplusCanvas() override;
    GdiplusCanvas(const GdiplusCanvas&) = delete;
    GdiplusCanvas& operator=(const GdiplusCanvas&) = delete;
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void FillPolygon(std::span<const Point> points, Color fill) override;
    void Text(const TextRun& run) override;
    void Clip(const std::optional<Rect>& area) override;

  private:
    gdiplus::GpGraphics* graphics_;
    gdiplus::GpFontFamily* family_ = nullptr;
    gdiplus::GpStringFormat* format_ = nullptr;
};

}  // namespace plot
