/*
 * Draws lines, polygons and text onto GDI+ graphics through the library's flat functions. The
 * constructor sets the drawing modes and obtains the font family and string format that Text
 * reuses; the destructor frees those two, while the graphics stays the caller's and must be valid
 * as long as the canvas draws. Pens, brushes and fonts live for a single call. If one cannot be
 * created, that drawing is left out and nothing is reported. GDI+ has to be started before a
 * canvas is constructed, as the constructor already calls it.
 */
#include "plot/gdiplus/GdiplusCanvas.h"

#include <string>
#include <vector>

#include "plot/Text.h"

namespace plot {

using namespace gdiplus;

namespace {

// Glyphs are measured and drawn at this size and scaled to the run's.
constexpr float kLayoutPixels = 100;

// Each channel is widened before its shift, as an alpha of 255 shifted by 24 would not fit a
// signed int. Red 20, green 50, blue 140 with alpha 255 gives 0xFF14328C.
UINT32 Argb(Color c) {
    return static_cast<UINT32>(c.A) << 24 | static_cast<UINT32>(c.R) << 16 | static_cast<UINT32>(c.G) << 8 | c.B;
}

std::vector<GpPointF> Points(std::span<const Point> points) {
    std::vector<GpPointF> out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back({static_cast<float>(p.X), static_cast<float>(p.Y)});
    return out;
}

// Arial on Windows; under Wine, which sees only the host's fonts, the face metric-compatible with it.
GpFontFamily* SansSerif() {
    // The first family that can be created wins, and the caller owns it. With none of them the
    // result is null, and Text then draws nothing.
    for (const wchar_t* name : {L"Arial", L"Liberation Sans", L"Helvetica"}) {
        GpFontFamily* family = nullptr;
        if (GdipCreateFontFamilyFromName(name, nullptr, &family) == kOk) return family;
    }
    return nullptr;
}

}  // namespace

bool StartGdiplus() {
    // The static runs the start on the first call only and keeps its result, so a failure is not
    // retried. The token is not kept: GDI+ stays started until the process ends.
    static const bool started = [] {
        ULONG_PTR token = 0;
        const StartupInput input;
        return GdiplusStartup(&token, &input, nullptr) == kOk;
    }();
    return started;
}

GdiplusCanvas::GdiplusCanvas(GpGraphics* graphics) : graphics_(graphics), family_(SansSerif()) {
    GdipSetSmoothingMode(graphics_, kSmoothingModeAntiAlias);
    // Pixel centres at half coordinates, as the painters (and Qt) place them.
    GdipSetPixelOffsetMode(graphics_, kPixelOffsetModeHalf);
    GdipSetTextRenderingHint(graphics_, kTextRenderingHintAntiAlias);
    GpStringFormat* typographic = nullptr;
    // The generic format belongs to GDI+, so the canvas keeps a clone that it may delete. If
    // either step fails, format_ stays null and Text returns early.
    if (GdipStringFormatGetGenericTypographic(&typographic) == kOk) GdipCloneStringFormat(typographic, &format_);
}

GdiplusCanvas::~GdiplusCanvas() {
    if (format_) GdipDeleteStringFormat(format_);
    if (family_) GdipDeleteFontFamily(family_);
}

void GdiplusCanvas::Polyline(std::span<const Point> points, const Pen& pen) {
    if (points.size() < 2) return;
    GpPen* gp = nullptr;
    if (GdipCreatePen1(Argb(pen.Colour), static_cast<float>(pen.Width), kUnitWorld, &gp) != kOk) return;
    GdipSetPenLineCap197819(gp, pen.Round ? kLineCapRound : kLineCapFlat, pen.Round ? kLineCapRound : kLineCapFlat,
                            kDashCapFlat);
    GdipSetPenLineJoin(gp, pen.Round ? kLineJoinRound : kLineJoinBevel);
    // GDI+ counts dashes in pen widths, so lengths are divided by the width: a dash of 4.8 with a
    // pen 2 wide becomes 2.4. A width of 0 would divide by zero; such a line stays solid.
    if (!pen.Dash.empty() && pen.Width > 0) {
        std::vector<float> dashes;
        for (double d : pen.Dash) dashes.push_back(static_cast<float>(d / pen.Width));  // in pen widths
        GdipSetPenDashArray(gp, dashes.data(), static_cast<INT>(dashes.size()));
    }
    const std::vector<GpPointF> line = Points(points);
    GdipDrawLines(graphics_, gp, line.data(), static_cast<INT>(line.size()));
    GdipDeletePen(gp);
}

// Alternate filling leaves areas that the outline encloses an even number of times unfilled.
void GdiplusCanvas::FillPolygon(std::span<const Point> points, Color fill) {
    if (points.size() < 3) return;
    GpSolidFill* brush = nullptr;
    if (GdipCreateSolidFill(Argb(fill), &brush) != kOk) return;
    const std::vector<GpPointF> polygon = Points(points);
    GdipFillPolygon(graphics_, reinterpret_cast<GpBrush*>(brush), polygon.data(), static_cast<INT>(polygon.size()),
                    kFillModeAlternate);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
}

// The text is measured at the layout size, then stretched so that it spans exactly run.Width,
// whatever the installed face measures. If 100 pixel glyphs measure 400 and the run is 50 wide at
// size 12, the scales are 0.125 across and 0.12 down.
void GdiplusCanvas::Text(const TextRun& run) {
    if (!family_ || !format_) return;
    std::wstring text;
    for (char c : run.Chars) text.push_back(static_cast<wchar_t>(FromWinAnsi(static_cast<unsigned char>(c))));
    const INT style = run.Face.Bold ? kFontStyleBold : kFontStyleRegular;
    GpFont* font = nullptr;
    if (GdipCreateFont(family_, kLayoutPixels, style, kUnitPixel, &font) != kOk) return;
    UINT16 ascent = 0, em = 0;
    GdipGetCellAscent(family_, style, &ascent);
    GdipGetEmHeight(family_, style, &em);
    // A layout rectangle of zero size sets no limit, so the line is neither wrapped nor cut.
    const GpRectF unbounded{0, 0, 0, 0};
    GpRectF drawn{};
    GdipMeasureString(graphics_, text.c_str(), static_cast<INT>(text.size()), font, &unbounded, format_, &drawn,
                      nullptr, nullptr);
    GpSolidFill* brush = nullptr;
    // Width and em are divisors below, so both are tested first. The brush is created last, so it
    // exists only where it is also deleted.
    if (drawn.Width > 0 && em > 0 && GdipCreateSolidFill(Argb(run.Colour), &brush) == kOk) {
        UINT state = 0;
        GdipSaveGraphics(graphics_, &state);
        // With prepending, the transform added last acts first: glyphs are scaled about the
        // origin, then moved to the baseline. In the other order the baseline's position would be
        // scaled too.
        GdipTranslateWorldTransform(graphics_, static_cast<float>(run.Baseline.X), static_cast<float>(run.Baseline.Y),
                                    kMatrixOrderPrepend);
        GdipScaleWorldTransform(graphics_, static_cast<float>(run.Width) / drawn.Width,
                                static_cast<float>(run.Face.Size) / kLayoutPixels, kMatrixOrderPrepend);
        // GDI+ places a line by its top: the baseline lies the face's ascent below it.
        const GpRectF at{0, -kLayoutPixels * ascent / em, 0, 0};
        GdipDrawString(graphics_, text.c_str(), static_cast<INT>(text.size()), font, &at, format_,
                       reinterpret_cast<GpBrush*>(brush));
        // Takes back the move and the scaling, which would otherwise add up from run to run and
        // distort later lines.
        GdipRestoreGraphics(graphics_, state);
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
    }
    GdipDeleteFont(font);
}

// A new area replaces the former one instead of being intersected with it, so callers can go from
// panel to panel without resetting. No area lifts the clip.
void GdiplusCanvas::Clip(const std::optional<Rect>& area) {
    if (area)
        GdipSetClipRect(graphics_, static_cast<float>(area->Left), static_cast<float>(area->Top),
                        static_cast<float>(area->Width), static_cast<float>(area->Height), kCombineModeReplace);
    else
        GdipResetClip(graphics_);
}

}  // namespace plot
