/*
 * Maps the painters' units to the pixels of a picture whose pages are stacked from top to bottom.
 * PaintPages and PixelsPerInch share one scale, so the stated resolution fits what was drawn.
 */
#include "plot/PictureLayout.h"

#include <algorithm>

namespace plot {

namespace {

// Painters' units to a page's pixels: the page fitted in, its shape kept.
double PageScale(const PictureLayout& layout) {
    // The smaller ratio wins, so neither side overflows the page.
    return std::min(layout.Pixels.Width / layout.Logical.Width, layout.Pixels.Height / layout.Logical.Height);
}

}  // namespace

void PaintPages(Canvas& pixels, const PictureLayout& layout, const PagePainter& paint) {
    const double scale = PageScale(layout);
    // Half of what the fitted page leaves over; one of the two margins is zero, up to rounding.
    const double left = (layout.Pixels.Width - layout.Logical.Width * scale) / 2;
    const double top = (layout.Pixels.Height - layout.Logical.Height * scale) / 2;
    for (int page = 0; page < layout.Pages; ++page) {
        // Pages step by the full pixel height, margins included: with 794 pixels a page, page 2
        // starts 1588 below the first.
        PlacedCanvas placed(pixels, scale, {left, top + static_cast<double>(layout.Pixels.Height) * page});
        paint(placed, page);
    }
}

// A report page of 1123 by 794 units in 2246 by 1588 pixels has scale 2 and so states 192 per
// inch.
double PixelsPerInch(const PictureLayout& layout) { return 96 * PageScale(layout); }

}  // namespace plot
