/*
 * Picks a picture's format from the ending of its path, renders all its pages to bytes in memory
 * and hands those to the atomic file writer. WritePlot wraps PaintPlot as the page painter and
 * goes through WritePicture, which in turn uses FormatOfPath and RenderPicture. An empty byte
 * string is the one sign of failure between rendering and writing, so nothing is written for an
 * unknown ending.
 */
#include "plot/PictureFile.h"

#include "platform/AtomicFile.h"
#include "text/Strings.h"

namespace plot {

PictureFormat FormatOfPath(const std::string& path) {
    const std::string key = text::NameKey(path);
    const auto endsWith = [&key](std::string_view end) {
        // The path must be longer than the ending, so a path that is just ".png" has no format.
        return key.size() > end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".PNG")) return PictureFormat::Png;
    if (endsWith(".SVG")) return PictureFormat::Svg;
    if (endsWith(".PDF")) return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

std::string RenderPicture(PictureFormat format, const PictureLayout& layout, const PagePainter& paint) {
    switch (format) {
        case PictureFormat::Png: return RenderPng(layout, paint);
        case PictureFormat::Svg: return RenderSvg(layout, paint);
        case PictureFormat::Pdf: return RenderPdf(layout, paint);
        case PictureFormat::Unknown: break;
    }
    return {};
}

bool WritePicture(const std::string& path, const PictureLayout& layout, const PagePainter& paint, std::string* reason) {
    const std::string bytes = RenderPicture(FormatOfPath(path), layout, paint);
    // Covers an unknown format as well as a writer that gave nothing; an existing file at the path
    // is left as it was.
    if (bytes.empty()) {
        if (reason) *reason = "the picture could not be made";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return platform::WriteFileAtomically(path, {data, bytes.size()}, true, reason);
}

bool WritePlot(const std::string& path, const PlotContent& content, const PictureLayout& layout, XView view,
               std::string* reason) {
    // The painter holds references to the arguments, which is enough because it is used only
    // during this call. Each page is painted over its whole logical area.
    return WritePicture(
        path, layout,
        [&](Canvas& canvas, int page) {
            PaintPlot(canvas, {0, 0, layout.Logical.Width, layout.Logical.Height}, content, view, page);
        },
        reason);
}

}  // namespace plot
