#include "plot/Viewport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/CsvText.h"

namespace plot {

namespace {

constexpr double kZoomPerNotch = 0.8;
constexpr double kNarrowestShare = 1e-4;  // of the whole range

// Locale-free, as printf's %.Nf or %.Ng in the C locale.
std::string Number(double value, std::chars_format format, int precision) {
    char chars[64];
    const auto result = std::to_chars(chars, chars + sizeof chars, value, format, precision);
    return std::string(chars, result.ptr);
}

}  // namespace

// A whole range that cannot be mapped does not zoom: its picture shows it as drawn.
Viewport::Viewport(std::optional<Range> whole, int pageCount)
    : whole_(whole && whole->Mappable() ? whole : std::nullopt), pageCount_(std::max(1, pageCount)) {}

Range Viewport::Shown() const { return view_.value_or(whole_.value_or(Range{})); }

void Viewport::SetPage(int page) { page_ = std::clamp(page, 0, pageCount_ - 1); }

void Viewport::SetPageCount(int pageCount) {
    pageCount_ = std::max(1, pageCount);
    SetPage(page_);
}

// A view that is not a finite range (a share or factor that was not a number) changes nothing.
void Viewport::SetView(Range view) {
    if (!whole_ || !std::isfinite(view.Low) || !std::isfinite(view.High)) return;
    const double span = std::clamp(view.Span(), whole_->Span() * kNarrowestShare, whole_->Span());
    const double low = std::clamp(view.Low, whole_->Low, whole_->High - span);
    if (span >= whole_->Span()) return view_.reset();
    // Far from zero a double may not tell the narrowest view's ends apart: it stays as it is.
    if (const Range narrowed{low, low + span}; narrowed.Mappable()) view_ = narrowed;
}

void Viewport::ZoomAt(double share, double factor) {
    const Range shown = Shown();
    const double anchor = shown.Low + share * shown.Span();
    SetView({anchor - (anchor - shown.Low) * factor, anchor + (shown.High - anchor) * factor});
}

void Viewport::ZoomByNotches(double share, double notches) {
    if (notches != 0) ZoomAt(share, std::pow(kZoomPerNotch, notches));
}

void Viewport::PanBy(double share) {
    const Range shown = Shown();
    const double shift = share * shown.Span();
    SetView({shown.Low - shift, shown.High - shift});
}

std::string CursorReadOut(bool cycle, double x, double y, std::string_view unit) {
    std::string text =
        cycle ? Number(x, std::chars_format::fixed, 1) + " % cycle" : Number(x, std::chars_format::fixed, 3) + " s";
    text += "    " + Number(y, std::chars_format::general, 5);
    if (!unit.empty()) text += " " + text::Latin1Utf8(unit);
    return text;
}

}  // namespace plot
