#pragma once
// Writes a picture of one or more pages to a PNG, SVG or PDF file, chosen by
// the file's ending. The whole file is made in memory and then put in place
// under its name, so a failed write never leaves part of a picture behind.
#include <string>

#include "plot/PictureLayout.h"
#include "plot/PlotContent.h"

namespace plot {

PictureFormat FormatOfPath(const std::string& path);

// The file's bytes, or none when the format is unknown or the picture could not be made.
std::string RenderPicture(PictureFormat format, const PictureLayout& layout, const PagePainter& paint);
// reason receives the system's words when the write fails.
bool WritePicture(const std::string& path, const PictureLayout& layout, const PagePainter& paint, std::string* reason);

// Each format's writer. SVG and PDF are our own, alike on every system; PNG comes from the
// system's back end (Qt on Linux, GDI+ on Windows).
std::string RenderPng(const PictureLayout& layout, const PagePainter& paint);
std::string RenderSvg(const PictureLayout& layout, const PagePainter& paint);
std::string RenderPdf(const PictureLayout& layout, const PagePainter& paint);

// Every page of the picture as laid out (LayoutFor), the plots shown at the given x range.
bool WritePlot(const std::string& path, const PlotContent& content, const PictureLayout& layout, XView view,
               std::string* reason);

}  // namespace plot
