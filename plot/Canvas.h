#pragma once
// The drawing every picture is made of, free of any toolkit: lines, filled
// polygons, text and a clip, in the picture's own coordinates (y down). Each
// back end (screen, PNG, SVG, PDF, a recording for tests) implements Canvas;
// the painters above it decide everything, so all back ends draw the same
// picture.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace plot {

struct Point {
    double X = 0;
    double Y = 0;
};

struct Size {
    double Width = 0;
    double Height = 0;
};

struct Rect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    double CenterX() const { return Left + Width / 2; }
    double CenterY() const { return Top + Height / 2; }
    Rect Adjusted(double left, double top, double right, double bottom) const {
        return {Left + left, Top + top, Width - left + right, Height - top + bottom};
    }
    bool Contains(Point p) const { return p.X >= Left && p.X <= Right() && p.Y >= Top && p.Y <= Bottom(); }
};

struct Color {
    constexpr Color() = default;
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : R(r), G(g), B(b), A(a) {}
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;
    Color WithAlpha(std::uint8_t alpha) const { return {R, G, B, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

struct Pen {
    Pen() = default;
    Pen(Color colour, double width, std::vector<double> dash = {}, bool round = false)
        : Colour(colour), Width(width), Dash(std::move(dash)), Round(round) {}
    Color Colour;
    double Width = 1;
    std::vector<double> Dash;  // on and off lengths in drawing units; empty for a solid line
    bool Round = false;        // round caps and joins, else flat caps and bevelled joins
};

// The standard sans-serif face (Helvetica's, Arial's and Liberation Sans' widths).
struct Font {
    double Size = 12;  // em height in drawing units
    bool Bold = false;
};

// Text as the back ends receive it: laid out already, in the font's 8-bit
// encoding (FontMetrics.h), starting at its baseline's left end.
struct TextRun {
    Point Baseline;
    std::string Chars;
    Font Face;
    Color Colour;
    double Width = 0;  // measured with the shared metrics; back ends draw it at this width
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void Polyline(std::span<const Point> points, const Pen& pen) = 0;
    virtual void FillPolygon(std::span<const Point> points, Color fill) = 0;
    virtual void Text(const TextRun& run) = 0;
    // Nothing: draw everywhere.
    virtual void Clip(const std::optional<Rect>& area) = 0;

    void Line(Point from, Point to, const Pen& pen);
    void Outline(const Rect& r, const Pen& pen);
    void FillRect(const Rect& r, Color fill);
};

// Draws onto another canvas, scaled and then moved: a report page fitted
// into a window, a page placed below the one before it.
class PlacedCanvas final : public Canvas {
  public:
    PlacedCanvas(Canvas& target, double scale, Point offset) : target_(target), scale_(scale), offset_(offset) {}
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void FillPolygon(std::span<const Point> points, Color fill) override;
    void Text(const TextRun& run) override;
    void Clip(const std::optional<Rect>& area) override;

  private:
    Point Map(Point p) const { return {offset_.X + p.X * scale_, offset_.Y + p.Y * scale_}; }
    std::vector<Point> Map(std::span<const Point> points) const;

    Canvas& target_;
    double scale_;
    Point offset_;
};

}  // namespace plot
