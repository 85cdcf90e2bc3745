#include "plot/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/AtomicFile.h"
#include "text/Strings.h"

namespace plot {

namespace {

// Maps the page's logical coordinates onto the device's.
void ScaleToDevice(QPainter& painter, const QSizeF& logical, const QSizeF& device) {
    painter.scale(device.width() / logical.width(), device.height() / logical.height());
}

QByteArray Png(const PictureLayout& layout, const PagePainter& paint) {
    QImage image(layout.Pixels.width(), layout.Pixels.height() * layout.Pages, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int page = 0; page < layout.Pages; ++page) {
        painter.save();
        painter.translate(0, layout.Pixels.height() * page);
        ScaleToDevice(painter, layout.Logical, layout.Pixels);
        paint(painter, page);
        painter.restore();
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(const PictureLayout& layout, const PagePainter& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(layout.Pixels.width(), layout.Pixels.height() * layout.Pages));
    svg.setViewBox(QRectF(0, 0, layout.Logical.width(), layout.Logical.height() * layout.Pages));
    QPainter painter(&svg);
    for (int page = 0; page < layout.Pages; ++page) {
        painter.save();
        painter.translate(0, layout.Logical.height() * page);
        paint(painter, page);
        painter.restore();
    }
    painter.end();
    return bytes;
}

QByteArray Pdf(const PictureLayout& layout, const PagePainter& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kelvane"));
    if (layout.A4Pdf) {
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        pdf.setResolution(96);
    } else {
        pdf.setPageLayout(QPageLayout(QPageSize(layout.Logical, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(72);
    }
    QPainter painter(&pdf);
    for (int page = 0; page < layout.Pages; ++page) {
        if (page > 0) pdf.newPage();
        painter.save();
        ScaleToDevice(painter, layout.Logical, QSizeF(pdf.width(), pdf.height()));
        paint(painter, page);
        painter.restore();
    }
    painter.end();
    return bytes;
}

}  // namespace

PictureFormat FormatOfPath(const std::string& path) {
    const std::string key = text::NameKey(path);
    const auto endsWith = [&key](std::string_view end) {
        return key.size() > end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".PNG")) return PictureFormat::Png;
    if (endsWith(".SVG")) return PictureFormat::Svg;
    if (endsWith(".PDF")) return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

QByteArray RenderPicture(PictureFormat format, const PictureLayout& layout, const PagePainter& paint) {
    switch (format) {
        case PictureFormat::Png: return Png(layout, paint);
        case PictureFormat::Svg: return Svg(layout, paint);
        case PictureFormat::Pdf: return Pdf(layout, paint);
        case PictureFormat::Unknown: break;
    }
    return {};
}

bool WritePicture(const std::string& path, const PictureLayout& layout, const PagePainter& paint, std::string* reason) {
    const QByteArray bytes = RenderPicture(FormatOfPath(path), layout, paint);
    if (bytes.isEmpty()) {
        if (reason) *reason = "the picture could not be made";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    return platform::WriteFileAtomically(path, {data, static_cast<std::size_t>(bytes.size())}, true, reason);
}

}  // namespace plot
