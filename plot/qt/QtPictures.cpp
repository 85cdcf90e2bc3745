// PNG through QImage and Qt's PNG encoder.
#include <QBuffer>
#include <QImage>

#include "plot/PictureFile.h"
#include "plot/qt/QtCanvas.h"

namespace plot {

namespace {

std::string Bytes(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

std::string RenderPng(const PictureLayout& layout, const PagePainter& paint) {
    QImage image(layout.Pixels.Width, layout.Pixels.Height * layout.Pages, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        const double scale = layout.Pixels.Width / layout.Logical.Width;
        for (int page = 0; page < layout.Pages; ++page) {
            PlacedCanvas placed(canvas, scale, {0, static_cast<double>(layout.Pixels.Height) * page});
            paint(placed, page);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes);
}

}  // namespace plot
