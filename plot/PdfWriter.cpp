// The PDF file: one page per picture page, drawn with the standard
// Helvetica faces by name in their WinAnsi encoding, so that the layout's
// widths are the viewer's. No dates, no ids: the same picture gives the same
// bytes on every system. The document's title is the picture's.
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "plot/Decimal.h"
#include "plot/PictureFile.h"
#include "plot/Text.h"

namespace plot {

namespace {

// A4 landscape in points.
constexpr Size kA4Landscape{841.89, 595.28};

// Every number in the file goes through AppendDecimal, not a stream or printf, so page content,
// page boxes and opacities are all written in the same form.
void AppendNumber(std::string& out, double v) { AppendDecimal(out, v, 3); }

// Writes the operands first and the operator last, as PDF expects: the values 1 and 2 with "m"
// give a line reading 1 2 m. The line break lets the next operator follow directly.
void AppendNumbers(std::string& out, std::initializer_list<double> values, const char* op) {
    for (double v : values) {
        AppendNumber(out, v);
        out.push_back(' ');
    }
    out += op;
    out.push_back('\n');
}

// The first point starts the path and the others extend it by lines. Nothing is painted and the
// path stays open until the caller appends its painting operator.
void AppendPath(std::string& out, std::span<const Point> points) {
    for (std::size_t i = 0; i < points.size(); ++i) AppendNumbers(out, {points[i].X, points[i].Y}, i == 0 ? "m" : "l");
}

// Writes a PDF string in parentheses. A parenthesis or backslash in the text would end or alter
// the string, so it gets a backslash before it.
void AppendLiteral(std::string& out, std::string_view bytes) {
    out.push_back('(');
    for (char ch : bytes) {
        // A plain char may be negative, which would spoil both the range test and the shifts
        // below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '(' || c == ')' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 32 || c > 126) {
            // Three octal digits in every case, so that a digit following in the text is not read
            // as part of the code. Byte 233 gives 3, 5 and 1, written \351.
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                  static_cast<char>('0' + (c & 7))};
            out.append(octal, sizeof octal);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back(')');
}

// One page's content stream, in the painters' coordinates with y down.
class PdfCanvas final : public Canvas {
  public:
    // Both references must outlive the canvas. The page's operators are appended to out; alphas is
    // shared by the canvases of all pages and gathers the opacities they use.
    PdfCanvas(std::string& out, std::map<int, std::string>& alphas) : out_(out), alphas_(alphas) {}
    // Closes a clip still open at the end of the page, so each q has its Q. This writes to the
    // content string, which must therefore still be in place when the canvas goes.
    ~PdfCanvas() override { Clip(std::nullopt); }

    // Sets opacity, colour, width, caps and dash anew for each line, since the graphics state
    // lasts from one drawing call to the next and Clip may put an older one back.
    void Polyline(std::span<const Point> points, const Pen& pen) override {
        if (points.size() < 2) return;
        Alpha(pen.Colour.A);
        AppendColour(pen.Colour, "RG");
        AppendNumbers(out_, {pen.Width}, "w");
        // Round caps and joins, or else butt caps with bevelled joins, which keep sharp corners of
        // a curve from growing spikes.
        out_ += pen.Round ? "1 J 1 j\n" : "0 J 2 j\n";
        // Written even when the pen has no dashes: the empty array means a solid line and clears
        // the dashes of the pen before.
        out_.push_back('[');
        for (double d : pen.Dash) {
            AppendNumber(out_, d);
            out_.push_back(' ');
        }
        out_ += "] 0 d\n";
        AppendPath(out_, points);
        out_ += "S\n";
    }

    void FillPolygon(std::span<const Point> points, Color fill) override {
        if (points.size() < 3) return;
        Alpha(fill.A);
        AppendColour(fill, "rg");
        AppendPath(out_, points);
        // The h joins the last point to the first before the fill, so callers need not repeat the
        // first point.
        out_ += "h f\n";
    }

    void Text(const TextRun& run) override {
        Alpha(run.Colour.A);
        AppendColour(run.Colour, "rg");
        // F1 and F2 are the names that RenderPdf gives the regular and bold faces in the page
        // resources; the two places must agree.
        out_ += run.Face.Bold ? "BT /F2 " : "BT /F1 ";
        AppendNumbers(out_, {run.Face.Size}, "Tf");
        // The text matrix turns the glyphs upright again in the page's downward y.
        AppendNumbers(out_, {1, 0, 0, -1, run.Baseline.X, run.Baseline.Y}, "Tm");
        AppendLiteral(out_, run.Chars);
        out_ += " Tj ET\n";
    }

    // A PDF clip can only be narrowed, so the former one is undone by restoring the state saved
    // before it, and the new one starts from the full page. At most one saved state is open at a
    // time.
    void Clip(const std::optional<Rect>& area) override {
        if (clipped_) out_ += "Q\n";
        clipped_ = area.has_value();
        if (!area) return;
        out_ += "q\n";
        // The rectangle becomes the clip through W, and n then ends the path without painting it.
        AppendNumbers(out_, {area->Left, area->Top, area->Width, area->Height}, "re W n");
    }

  private:
    void AppendColour(Color c, const char* op) { AppendNumbers(out_, {c.R / 255.0, c.G / 255.0, c.B / 255.0}, op); }

    // PDF takes opacity only from a named state in the resources, not as a number in the content.
    // The entry is made when an alpha is first met and reused on later pages; alpha 128 becomes
    // /A128, with about 0.502 for both strokes (CA) and fills (ca).
    void Alpha(std::uint8_t alpha) {
        std::string name = "/A" + std::to_string(alpha);
        std::string& entry = alphas_[alpha];
        if (entry.empty()) {
            entry = name + " << /CA ";
            AppendNumber(entry, alpha / 255.0);
            entry += " /ca ";
            AppendNumber(entry, alpha / 255.0);
            entry += " >>";
        }
        out_ += name + " gs\n";
    }

    std::string& out_;
    std::map<int, std::string>& alphas_;
    bool clipped_ = false;
};

// Gathers the object bodies and writes them out with the table of their byte positions. An object
// can be added empty to reserve its number and filled by Set once the objects it refers to are
// known.
class PdfFile {
  public:
    // Objects are numbered from 1 in the order they are added.
    int Add(std::string body) {
        bodies_.push_back(std::move(body));
        return static_cast<int>(bodies_.size());
    }
    // The number must be one that Add returned, since numbers start at 1 and the vector at 0.
    void Set(int object, std::string body) { bodies_[static_cast<std::size_t>(object - 1)] = std::move(body); }

    std::string Bytes() const {
        // The four bytes above 127 in the second line are a comment that tells transfer programs
        // the file is binary.
        std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            // Taken before the object is appended, so it is the position of the object's number.
            // The header is 15 bytes long, which puts object 1 at offset 15.
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + bodies_[i] + "\nendobj\n";
        }
        const std::size_t xref = out.size();
        // The count is one more than the objects, for the entry of object 0, which heads the list
        // of free objects.
        out += "xref\n0 " + std::to_string(bodies_.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets) {
            std::string number = std::to_string(offset);
            // Readers find an entry by its index, so each must be exactly 20 bytes, the space
            // before the line break included. Offset 15 is padded to 0000000015.
            out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
        }
        // Root and Info are fixed numbers: the catalog must be the first object added and the
        // document information the second.
        out += "trailer\n<< /Size " + std::to_string(bodies_.size() + 1) + " /Root 1 0 R /Info 2 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
        return out;
    }

  private:
    std::vector<std::string> bodies_;
};

// A text string of the document information: ASCII as it stands, else
// UTF-16 after its byte order mark. A character the drawing's encoding lacks
// is '?' here as in the picture.
std::string TextString(std::string_view utf8) {
    const std::string chars = ToWinAnsi(utf8);
    if (std::all_of(chars.begin(), chars.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string literal;
        AppendLiteral(literal, chars);
        return literal;
    }
    std::string hex = "<FEFF";
    for (char c : chars) {
        // Four hex digits and the closing null. One UTF-16 unit is enough, as the characters of
        // WinAnsi all lie below U+10000; an é gives 00E9.
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(FromWinAnsi(static_cast<unsigned char>(c))));
        hex += unit;
    }
    return hex + ">";
}

std::string FontObject(const char* face) {
    return std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + face + " /Encoding /WinAnsiEncoding >>";
}

}  // namespace

// Paints all pages into strings first and builds the objects after, because the resources must
// list each opacity the painting used.
std::string RenderPdf(const PictureLayout& layout, const PagePainter& paint) {
    const Size page = layout.A4Pdf ? kA4Landscape : layout.Logical;
    // The width alone sets the scale. A report page gives 841.89 / 1123, about 0.7497, and its 794
    // units of height then take about 595.25 of the 595.28 points. Without A4Pdf the scale is 1.
    const double scale = page.Width / layout.Logical.Width;
    std::map<int, std::string> alphas;
    std::vector<std::string> contents;
    for (int p = 0; p < layout.Pages; ++p) {
        std::string content;
        // Painters' units to points, y downwards from the page's top.
        AppendNumbers(content, {scale, 0, 0, -scale, 0, page.Height}, "cm");
        {
            // The inner block ends the canvas, and with it any open clip, before the content is
            // moved away.
            PdfCanvas canvas(content, alphas);
            paint(canvas, p);
        }
        contents.push_back(std::move(content));
    }

    PdfFile file;
    // The catalog and the page tree refer to objects with later numbers, so both are added empty
    // here and set at the end.
    const int catalog = file.Add("");
    file.Add("<< /Producer (Kelvane)" + (layout.Title.empty() ? "" : " /Title " + TextString(layout.Title)) + " >>");
    const int pages = file.Add("");
    const int regular = file.Add(FontObject("Helvetica"));
    const int bold = file.Add(FontObject("Helvetica-Bold"));
    std::string states;
    for (const auto& [alpha, entry] : alphas) states += entry + " ";
    std::string resources = "<< /Font << /F1 " + std::to_string(regular) + " 0 R /F2 " + std::to_string(bold) +
                            " 0 R >> /ExtGState << " + states + ">> >>";
    std::string box = "[0 0 ";
    AppendNumber(box, page.Width);
    box.push_back(' ');
    AppendNumber(box, page.Height);
    box.push_back(']');
    std::string kids;
    for (const std::string& content : contents) {
        // The length counts the content's bytes up to endstream. Content ends in a line break, as
        // each operator line does, so endstream stands on a line of its own.
        const int stream =
            file.Add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        const int pageObject =
            file.Add("<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox " + box + " /Resources " +
                     resources + " /Contents " + std::to_string(stream) + " 0 R >>");
        kids += std::to_string(pageObject) + " 0 R ";
    }
    file.Set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    file.Set(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(layout.Pages) + " >>");
    return file.Bytes();
}

}  // namespace plot
