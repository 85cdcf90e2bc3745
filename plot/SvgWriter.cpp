// The SVG file: every page below the one before, in the painters'
// coordinates scaled to the pixel size; clip areas as numbered clip paths,
// so the same picture gives the same bytes on every system.
#include <cstdint>

#include "plot/Decimal.h"
#include "plot/PictureFile.h"
#include "plot/Text.h"

namespace plot {

namespace {

constexpr int kDecimals = 2;

// Two hex digits per channel, high half first: 220 is 13 and 12, so "dc". Alpha is not part of it
// and goes out through AppendOpacity.
void AppendHex(std::string& out, Color c) {
    static const char digits[] = "0123456789abcdef";
    out.push_back('#');
    for (std::uint8_t v : {c.R, c.G, c.B}) {
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
}

void AppendNumber(std::string& out, double v) { AppendDecimal(out, v, kDecimals); }

void AppendPoints(std::string& out, std::span<const Point> points) {
    out += " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out.push_back(' ');
        AppendNumber(out, points[i].X);
        out.push_back(',');
        AppendNumber(out, points[i].Y);
    }
    out.push_back('"');
}

void AppendOpacity(std::string& out, const char* name, Color c) {
    // SVG takes a missing opacity as opaque, so full alpha writes nothing; an alpha of 45 gives 45
    // / 255, about 0.176.
    if (c.A == 255) return;
    out += ' ';
    out += name;
    out += "=\"";
    AppendDecimal(out, c.A / 255.0, 3);
    out.push_back('"');
}

// The character as UTF-8, escaped where XML needs it.
void AppendXmlChar(std::string& out, char32_t c) {
    // Quotes need no escape because the characters go between tags, not into an attribute. The
    // void cast lets a branch append and return in one statement.
    if (c == '<') return void(out += "&lt;");
    if (c == '>') return void(out += "&gt;");
    if (c == '&') return void(out += "&amp;");
    if (c < 0x80) return out.push_back(static_cast<char>(c));
    // Two bytes below 0x800, else three, with the last byte shared: "±" (B1) becomes C2 B1 and "–"
    // (2013) becomes E2 80 93. Three bytes are enough because Windows' Western character set has
    // nothing above FFFF.
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

class SvgCanvas final : public Canvas {
  public:
    // Writes straight into the caller's string, which must outlive the canvas: the destructor may
    // still append a closing tag.
    explicit SvgCanvas(std::string& out) : out_(out) {}
    ~SvgCanvas() override { CloseClip(); }

    void Polyline(std::span<const Point> points, const Pen& pen) override {
        out_ += "<polyline fill=\"none\" stroke=\"";
        AppendHex(out_, pen.Colour);
        out_ += "\" stroke-width=\"";
        AppendNumber(out_, pen.Width);
        out_.push_back('"');
        AppendOpacity(out_, "stroke-opacity", pen.Colour);
        out_ += pen.Round ? " stroke-linecap=\"round\" stroke-linejoin=\"round\"" : " stroke-linejoin=\"bevel\"";
        if (!pen.Dash.empty()) {
            out_ += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < pen.Dash.size(); ++i) {
                if (i > 0) out_.push_back(' ');
                AppendNumber(out_, pen.Dash[i]);
            }
            out_.push_back('"');
        }
        AppendPoints(out_, points);
        out_ += "/>\n";
    }

    void FillPolygon(std::span<const Point> points, Color fill) override {
        out_ += "<polygon fill=\"";
        AppendHex(out_, fill);
        out_.push_back('"');
        AppendOpacity(out_, "fill-opacity", fill);
        AppendPoints(out_, points);
        out_ += "/>\n";
    }

    void Text(const TextRun& run) override {
        out_ += "<text x=\"";
        AppendNumber(out_, run.Baseline.X);
        out_ += "\" y=\"";
        AppendNumber(out_, run.Baseline.Y);
        out_ += "\" font-size=\"";
        AppendNumber(out_, run.Face.Size);
        out_ += run.Face.Bold ? "\" font-weight=\"bold\" fill=\"" : "\" fill=\"";
        AppendHex(out_, run.Colour);
        // The measured width is written along, so a viewer with another font stretches or squeezes
        // the run to it and aligned text keeps its place.
        out_ += "\" textLength=\"";
        AppendNumber(out_, run.Width);
        out_ += "\" lengthAdjust=\"spacingAndGlyphs\">";
        // Through unsigned char, since a plain char may be signed and a byte above 127 would turn
        // negative.
        for (char c : run.Chars) AppendXmlChar(out_, FromWinAnsi(static_cast<unsigned char>(c)));
        out_ += "</text>\n";
    }

    // Closes the open group first, so a new area replaces the old one instead of narrowing it. The
    // number runs on over all pages because an id must be unique in the whole file.
    void Clip(const std::optional<Rect>& area) override {
        CloseClip();
        if (!area) return;
        const std::string id = "c" + std::to_string(++clips_);
        out_ += "<clipPath id=\"" + id + "\"><rect x=\"";
        AppendNumber(out_, area->Left);
        out_ += "\" y=\"";
        AppendNumber(out_, area->Top);
        out_ += "\" width=\"";
        AppendNumber(out_, area->Width);
        out_ += "\" height=\"";
        AppendNumber(out_, area->Height);
        out_ += "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
        clipped_ = true;
    }

  private:
    void CloseClip() {
        if (clipped_) out_ += "</g>\n";
        clipped_ = false;
    }

    std::string& out_;
    int clips_ = 0;
    bool clipped_ = false;
};

}  // namespace

std::string RenderSvg(const PictureLayout& layout, const PagePainter& paint) {
    // The viewBox is in the painters' units and the width and height in pixels, both for all pages
    // together, so the viewer does the scaling. Two pages 600 high give a viewBox height of 1200.
    const double height = layout.Logical.Height * layout.Pages;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    out += "version=\"1.1\" width=\"" + std::to_string(layout.Pixels.Width) + "\" height=\"" +
           std::to_string(layout.Pixels.Height * layout.Pages) + "\" viewBox=\"0 0 ";
    AppendNumber(out, layout.Logical.Width);
    out.push_back(' ');
    AppendNumber(out, height);
    // Helvetica's widths are the layout's; the faces named after it share them.
    out += "\" font-family=\"Helvetica, Arial, 'Liberation Sans', sans-serif\" xml:space=\"preserve\">\n";
    {
        // The inner block ends the canvas, and with it any open group, before the closing svg tag
        // is written.
        SvgCanvas svg(out);
        for (int page = 0; page < layout.Pages; ++page) {
            // Moves the page down by the pages before it; the scale stays 1.
            PlacedCanvas placed(svg, 1, {0, layout.Logical.Height * page});
            paint(placed, page);
            // Ends the page's last clip group, so the next page is not drawn inside it and cut
            // away.
            svg.Clip(std::nullopt);
        }
    }
    out += "</svg>\n";
    return out;
}

}  // namespace plot
