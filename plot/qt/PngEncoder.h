#pragma once
// The PNG of a picture drawn by Qt, encoded for speed: Qt's encoder lets
// libpng try every row filter and deflate hard, which costs several times the
// drawing on a large, dense picture. A plot is mostly runs of one colour, and
// each row much like the one above, so every row takes the "up" filter and
// deflate only looks for runs: the same pixels in a few more bytes.
#include <QImage>
#include <string>

namespace plot {

// 8-bit RGB, the image's resolution kept; empty for a null image. The image
// is converted to RGB32 first when it is in another format.
std::string EncodePng(const QImage& image);

}  // namespace plot
