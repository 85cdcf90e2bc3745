#pragma once
// Writes a picture of one or more pages to a PNG, SVG or PDF file, chosen by
// the file's ending. The whole file is made in memory and then put in place
// under its name, so a failed write never leaves part of a picture behind.
#include <QPainter>
#include <QSize>
#include <functional>
#include <string>

namespace plot {

enum class PictureFormat { Png, Svg, Pdf, Unknown };
PictureFormat FormatOfPath(const std::string& path);

struct PictureLayout {
    QSizeF Logical;      // the painters' coordinates of one page
    QSize Pixels;        // the size of one page in a PNG (pages stacked) and in an SVG
    bool A4Pdf = false;  // PDF pages A4 landscape, else pages of Logical points
    int Pages = 1;
};

using PagePainter = std::function<void(QPainter& painter, int page)>;

// The file's bytes, or an empty array when the format is unknown.
QByteArray RenderPicture(PictureFormat format, const PictureLayout& layout, const PagePainter& paint);
// reason receives the system's words when the write fails.
bool WritePicture(const std::string& path, const PictureLayout& layout, const PagePainter& paint, std::string* reason);

}  // namespace plot
