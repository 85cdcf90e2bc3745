#pragma once
// A span of the x or y axis, and the part of the x axis a picture shows.
// Plain types only, so that any toolkit's plot window can hold them.
#include <optional>

namespace plot {

struct Range {
    double Low = 0;
    double High = 1;
    double Span() const { return High - Low; }
};

// The x range shown; nothing shows the whole trial or the whole cycle.
using XView = std::optional<Range>;

}  // namespace plot
