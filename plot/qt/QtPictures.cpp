// PNG through QImage and Qt's PNG encoder.
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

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

std::string RenderSvg(const PictureLayout& layout, const PagePainter& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(layout.Pixels.Width, layout.Pixels.Height * layout.Pages));
    svg.setViewBox(QRectF(0, 0, layout.Logical.Width, layout.Logical.Height * layout.Pages));
    {
        QPainter painter(&svg);
        QtCanvas canvas(painter);
        for (int page = 0; page < layout.Pages; ++page) {
            PlacedCanvas placed(canvas, 1, {0, layout.Logical.Height * page});
            paint(placed, page);
        }
    }
    return Bytes(bytes);
}

std::string RenderPdf(const PictureLayout& layout, const PagePainter& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kelvane"));
    if (layout.A4Pdf) {
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        pdf.setResolution(96);
    } else {
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.Logical.Width, layout.Logical.Height), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(72);
    }
    {
        QPainter painter(&pdf);
        QtCanvas canvas(painter);
        for (int page = 0; page < layout.Pages; ++page) {
            if (page > 0) pdf.newPage();
            PlacedCanvas placed(canvas, pdf.width() / layout.Logical.Width, {0, 0});
            paint(placed, page);
        }
    }
    return Bytes(bytes);
}

}  // namespace plot
