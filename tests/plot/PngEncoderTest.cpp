// Our PNG encoder read back by Qt's decoder: every pixel and the resolution
// as drawn, for images whose rows repeat, differ and run on.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "plot/qt/PngEncoder.h"

namespace {

QImage Decoded(const std::string& png) {
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

QImage Noise(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(random() & 255, random() & 255, random() & 255));
    return image;
}

// White with a few lines: long runs, rows like the one above.
QImage Plotlike() {
    QImage image(1600, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, (x * 7) % image.height(), qRgb(20, 50, 140));
    for (int y = 0; y < image.height(); ++y) image.setPixel(800, y, qRgb(205, 30, 30));
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    return image;
}

TEST(PngEncoder, QtReadsBackEveryPixelAndTheResolution) {
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"one pixel", Noise(1, 1, QImage::Format_RGB32)},
        {"noise of an odd width", Noise(37, 23, QImage::Format_RGB32)},
        {"plot-like", Plotlike()},
        {"another format, converted", Noise(19, 5, QImage::Format_RGB888)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage back = Decoded(plot::EncodePng(c.image));
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), c.image.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(back.dotsPerMeterX(), c.image.dotsPerMeterX());
        EXPECT_EQ(back.dotsPerMeterY(), c.image.dotsPerMeterY());
    }
}

TEST(PngEncoder, ANullImageGivesNoBytes) { EXPECT_TRUE(plot::EncodePng(QImage()).empty()); }

}  // namespace
