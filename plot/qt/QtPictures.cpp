// PNG drawn onto a QImage and encoded by our own encoder (PngEncoder.h). It
// draws without a display: with no screen named, Qt's offscreen platform serves.
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "plot/PictureFile.h"
#include "plot/qt/PngEncoder.h"
#include "plot/qt/QtCanvas.h"

namespace plot {

namespace {

// Text needs Qt's application object; the window program has one already.
void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kelvane";
    static char* argv[] = {name, nullptr};
    // Start-up notes of the platform (a missing runtime folder) are no news on a command line.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(argc, argv);
    qInstallMessageHandler(previous);
}

}  // namespace

std::string RenderPng(const PictureLayout& layout, const PagePainter& paint) {
    EnsureGuiApplication();
    QImage image(layout.Pixels.Width, layout.Pixels.Height * layout.Pages, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(PixelsPerInch(layout) / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        PaintPages(canvas, layout, paint);
    }
    return EncodePng(image);
}

}  // namespace plot
