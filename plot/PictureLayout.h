#pragma once
// How a picture is laid out in a file: its pages, their coordinates and
// pixels, and the painter that draws each page onto a canvas.
#include <functional>

#include "plot/Canvas.h"

namespace plot {

enum class PictureFormat { Png, Svg, Pdf, Unknown };
struct PixelSize {
    int Width = 0;
    int Height = 0;
};

struct PictureLayout {
    Size Logical;        // the painters' coordinates of one page
    PixelSize Pixels;    // the size of one page in a PNG (pages stacked) and in an SVG
    bool A4Pdf = false;  // PDF pages A4 landscape, else pages of Logical points
    int Pages = 1;
};

using PagePainter = std::function<void(Canvas& canvas, int page)>;

}  // namespace plot
