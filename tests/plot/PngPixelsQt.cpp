/*
 * Decodes PNG bytes into a QImage held by value, so the pixels live as long as the returned
 * object. A null image is how Qt reports bytes it could not decode, and becomes a null pointer
 * here.
 */
#include <QImage>

#include "tests/plot/PngPixels.h"

namespace testsupport {

namespace {

class QtPixels final : public PngPixels {
  public:
    explicit QtPixels(QImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    Rgb At(int x, int y) const override {
        const QRgb p = image_.pixel(x, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }

  private:
    QImage image_;
};

}  // namespace

std::unique_ptr<PngPixels> DecodePng(const std::string& bytes) {
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    if (image.isNull()) return nullptr;
    return std::make_unique<QtPixels>(std::move(image));
}

}  // namespace testsupport
