#pragma once
// What a plot window shows of its picture: the page, and the part of the x
// axis. The wheel zooms round the cursor and a drag pans; the view never
// leaves the whole range nor narrows below a ten-thousandth of it, and is
// always a range the plot can map (finite ends apart). Places on the plot
// area are shares of its width (0 at its left edge, 1 at its right), so that
// each toolkit's window only measures its own pixels.
#include <optional>
#include <string>
#include <string_view>

#include "plot/Range.h"

namespace plot {

class Viewport {
  public:
    // whole: the x range of the whole picture; nothing for one that does not zoom.
    Viewport(std::optional<Range> whole, int pageCount);

    XView View() const { return view_; }
    // The x range on the screen: the view, or the whole range.
    Range Shown() const;
    int Page() const { return page_; }
    int PageCount() const { return pageCount_; }
    void SetPage(int page);
    // The picture drawn anew with that many pages (normal data give the
    // report its profile page): the view stays, and the page while it is there.
    void SetPageCount(int pageCount);

    // Zooms by factor (below 1 nearer) round the place at share of the plot area.
    void ZoomAt(double share, double factor);
    // The same for turns of the wheel (positive away from the user: nearer).
    void ZoomByNotches(double share, double notches);
    // Follows a drag by share of the plot area's width (positive to the right:
    // earlier x come in).
    void PanBy(double share);

  private:
    void SetView(Range view);

    std::optional<Range> whole_;
    XView view_;
    int pageCount_;
    int page_ = 0;
};

// What the cursor is over: "12.345 s    3.1416 deg" or "42.0 % cycle    -7 mm";
// the unit (8-bit, as the trial names it) is left out when empty. UTF-8.
std::string CursorReadOut(bool cycle, double x, double y, std::string_view unit);

}  // namespace plot
