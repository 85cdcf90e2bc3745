#pragma once
// How a picture is laid out in a file: its pages, their coordinates and
// pixels, and the painter that draws each page onto a canvas.
#include <functional>
#include <string>

#include "plot/Canvas.h"

namespace plot {

enum class PictureFormat { Png, Svg, Pdf, Unknown };
struct PixelSize {
    int Width = 0;
    int Height = 0;
};

struct PictureLayout {
    Size Logical;  // the painters' coordinates of one page
    // The size of one page in a PNG (pages stacked; a page of another shape
    // than Logical is drawn scaled to fit and centred) and in an SVG.
    PixelSize Pixels;
    bool A4Pdf = false;  // PDF pages A4 landscape, else pages of Logical points
    int Pages = 1;
    std::string Title;  // the PDF's document title, UTF-8; "" for none
};

using PagePainter = std::function<void(Canvas& canvas, int page)>;

// Each page into its place in a PNG's pixels, one below the other.
void PaintPages(Canvas& pixels, const PictureLayout& layout, const PagePainter& paint);
// The resolution a PNG states: the painters' units are pixels at 96 per inch,
// so a report page prints A4 whatever its pixels.
double PixelsPerInch(const PictureLayout& layout);

}  // namespace plot
