/*
 * Turns UTF-8 into bytes of the 8-bit encoding, measures them from fixed width tables and places
 * the result on a canvas. DrawText is the main path: it encodes with ToWinAnsi, measures those
 * same bytes with TextWidth and hands the canvas bytes, width and baseline together. FromWinAnsi
 * leads back from a byte to its character, for a canvas that draws characters instead of bytes.
 * Latin1ToUtf8 comes before that path, for 8-bit labels that DrawText needs as UTF-8. Apart from
 * the constant tables nothing is shared, so calls do not depend on one another.
 */
#include "plot/Text.h"

#include <cstdint>

namespace plot {

namespace {

// Advance widths in thousandths of the em of the characters 32 to 255,
// taken from Liberation Sans (metric-compatible with Arial and Helvetica).
constexpr std::uint16_t kRegularWidths[224] = {
    278,  278, 355, 556,  556, 889, 667, 191, 333, 333, 389, 584,  278, 333, 278,  278, 556,  556,  556, 556,  556,
    556,  556, 556, 556,  556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722,  722, 667,  611,  778, 722,  278,
    500,  667, 556, 833,  722, 778, 667, 778, 722, 667, 611, 722,  667, 944, 667,  667, 611,  278,  278, 278,  469,
    556,  333, 556, 556,  500, 556, 556, 278, 556, 556, 222, 222,  500, 222, 833,  556, 556,  556,  556, 333,  500,
    278,  556, 500, 722,  500, 500, 500, 334, 260, 334, 584, 556,  556, 556, 222,  556, 333,  1000, 556, 556,  333,
    1000, 667, 333, 1000, 556, 611, 556, 556, 222, 222, 333, 333,  350, 556, 1000, 333, 1000, 500,  333, 944,  556,
    500,  667, 278, 333,  556, 556, 556, 556, 260, 556, 333, 737,  370, 556, 584,  333, 737,  552,  400, 549,  333,
    333,  333, 576, 537,  278, 333, 333, 365, 556, 834, 834, 834,  611, 667, 667,  667, 667,  667,  667, 1000, 722,
    667,  667, 667, 667,  278, 278, 278, 278, 722, 722, 778, 778,  778, 778, 778,  584, 778,  722,  722, 722,  722,
    667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 500, 556,  556, 556, 556,  278, 278,  278,  278, 556,  556,
    556,  556, 556, 556,  556, 549, 611, 556, 556, 556, 556, 500,  556, 500,
};
// Indexed like the regular table, by code minus 32: 'A' (65) is entry 33, 722 here against 667
// there.
constexpr std::uint16_t kBoldWidths[224] = {
    278,  333, 474, 556,  556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278,  278, 556,  556,  556, 556,  556,
    556,  556, 556, 556,  556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722,  722, 667,  611,  778, 722,  278,
    556,  722, 611, 833,  722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,  667, 611,  333,  278, 333,  584,
    556,  333, 556, 611,  556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,  611, 611,  611,  611, 389,  556,
    333,  611, 556, 778,  556, 556, 500, 389, 280, 389, 584, 611, 556, 611, 278,  556, 500,  1000, 556, 556,  333,
    1000, 667, 333, 1000, 611, 611, 611, 611, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556,  333, 944,  611,
    500,  667, 278, 333,  556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584,  333, 737,  552,  400, 549,  333,
    333,  333, 576, 556,  278, 333, 333, 365, 556, 834, 834, 834, 611, 722, 722,  722, 722,  722,  722, 1000, 722,
    667,  667, 667, 667,  278, 278, 278, 278, 722, 722, 778, 778, 778, 778, 778,  584, 778,  722,  722, 722,  722,
    667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556,  278, 278,  278,  278, 611,  611,
    611,  611, 611, 611,  611, 549, 611, 611, 611, 611, 611, 556, 611, 556,
};
// The characters of codes 128 to 159; 0 where the encoding has none.
constexpr char32_t kCodes128To159[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// ASCII and 0xA0 to 0xFF have the same number in Unicode and in the encoding. Anything else is
// searched for in the table, where the index gives the byte: U+2013 stands at 22, hence 150. The
// table's zeros match nothing, because a c of 0 has already returned.
unsigned char EncodingOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i)
        if (kCodes128To159[i] == c) return static_cast<unsigned char>(128 + i);
    return '?';
}

// The length of the UTF-8 sequence that starts with the byte; 0 when none starts with it.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF only continue a sequence, so
    // they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string ToWinAnsi(std::string_view utf8) {
    std::string out;
    // Enough for the whole result: each turn consumes at least one byte and writes exactly one.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = SequenceLength(lead);
        // Checked before the loop reads on, so a sequence cut off by the end of the text is never
        // read past it.
        bool valid = length > 0 && i + length <= utf8.size();
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not characters either.
        valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
                !(c >= 0xD800 && c <= 0xDFFF);
        // Control characters, tab and line break included, become '?' as well.
        const bool printable = c >= 0x20 && c != 0x7F;
        out.push_back(static_cast<char>(valid && printable ? EncodingOf(c) : '?'));
        i += valid ? length : 1;
    }
    return out;
}

char32_t FromWinAnsi(unsigned char code) {
    if (code < 0x80 || code >= 0xA0) return code;
    const char32_t c = kCodes128To159[code - 128];
    return c ? c : U'?';
}

// Latin-1 codes are Unicode code points below 256, so two bytes are the most one needs: 0xE9
// becomes C3 A9. Bytes 0x80 to 0x9F become the control characters of those numbers, not the
// encoding's characters.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The widths are summed as whole thousandths of the em and scaled once, without kerning: "AV" in
// regular at size 12 is 1334 units, or 16.008. The result is in the unit of font.Size.
double TextWidth(std::string_view winAnsi, const Font& font) {
    const std::uint16_t* widths = font.Bold ? kBoldWidths : kRegularWidths;
    long units = 0;
    for (char ch : winAnsi) {
        const auto c = static_cast<unsigned char>(ch);
        // A byte below 32 has no entry and would index before the table; it counts as a '?'.
        units += c >= 32 ? widths[c - 32] : widths['?' - 32];
    }
    return static_cast<double>(units) * font.Size / 1000;
}

double DrawText(Canvas& canvas, const Rect& box, std::string_view utf8, const Font& font, Color colour, HAlign h,
                VAlign v) {
    // Baseline and width are only placeholders here. The width must be set first, since right and
    // centre alignment use it.
    TextRun run{{}, ToWinAnsi(utf8), font, colour, 0};
    run.Width = TextWidth(run.Chars, font);
    run.Baseline.X = h == HAlign::Left    ? box.Left
                     : h == HAlign::Right ? box.Right() - run.Width
                                          : box.CenterX() - run.Width / 2;
    // Y grows downwards. For the middle, the span from ascent to descent is centred, not the
    // baseline: at size 10 the baseline lies 3.465 below the box's centre.
    run.Baseline.Y = v == VAlign::Top      ? box.Top + kAscent * font.Size
                     : v == VAlign::Bottom ? box.Bottom() - kDescent * font.Size
                                           : box.CenterY() + (kAscent - kDescent) / 2 * font.Size;
    if (!run.Chars.empty()) canvas.Text(run);
    return run.Width;
}

}  // namespace plot
