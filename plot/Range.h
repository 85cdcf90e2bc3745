#pragma once
// A span of the x or y axis, and the part of the x axis a picture shows.
// Plain types only, so that any toolkit's plot window can hold them.
#include <cmath>
#include <optional>

namespace plot {

struct Range {
    double Low = 0;
    double High = 1;
    double Span() const { return High - Low; }
    // A panel maps the range onto its pixels: both ends and the span are
    // finite numbers, and the span is above zero even where the ends are
    // so large that a double does not tell them apart.
    bool Mappable() const { return std::isfinite(Low) && std::isfinite(High) && std::isfinite(Span()) && Span() > 0; }
};

// The range where it is mappable, else `otherwise`.
inline Range MappableOr(Range range, Range otherwise) { return range.Mappable() ? range : otherwise; }

// The x range shown; nothing shows the whole trial or the whole cycle.
using XView = std::optional<Range>;

}  // namespace plot
