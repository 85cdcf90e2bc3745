/*
 * Decodes PNG bytes through GDI+ by way of an in-memory COM stream. DecodePng starts GDI+, fills
 * and rewinds the stream, and hands the resulting bitmap to a GdiplusPixels, which owns it from
 * then on and reads single pixels on demand.
 */
#include <windows.h>

#include <objidl.h>

#include "plot/gdiplus/GdiplusCanvas.h"
#include "tests/plot/PngPixels.h"

extern "C" {
// Two more functions of GDI+'s flat interface, for reading a PNG back.
plot::gdiplus::GpStatus WINAPI GdipCreateBitmapFromStream(IStream* stream, plot::gdiplus::GpBitmap** bitmap);
plot::gdiplus::GpStatus WINAPI GdipBitmapGetPixel(plot::gdiplus::GpBitmap* bitmap, INT x, INT y, UINT32* argb);
plot::gdiplus::GpStatus WINAPI GdipGetImageWidth(plot::gdiplus::GpImage* image, UINT* width);
plot::gdiplus::GpStatus WINAPI GdipGetImageHeight(plot::gdiplus::GpImage* image, UINT* height);
}

namespace testsupport {

namespace {

using namespace plot::gdiplus;

class GdiplusPixels final : public PngPixels {
  public:
    // Takes ownership of the bitmap. The size is read once here, so Width and Height make no
    // further GDI+ calls.
    explicit GdiplusPixels(GpBitmap* bitmap) : bitmap_(bitmap) {
        GdipGetImageWidth(reinterpret_cast<GpImage*>(bitmap_), &width_);
        GdipGetImageHeight(reinterpret_cast<GpImage*>(bitmap_), &height_);
    }
    ~GdiplusPixels() override { GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap_)); }
    int Width() const override { return static_cast<int>(width_); }
    int Height() const override { return static_cast<int>(height_); }
    Rgb At(int x, int y) const override {
        UINT32 argb = 0;
        GdipBitmapGetPixel(bitmap_, x, y, &argb);
        // The pixel is packed as 0xAARRGGBB and alpha is dropped: 0xFF336699 gives 51, 102, 153.
        return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
                static_cast<int>(argb & 255)};
    }

  private:
    GpBitmap* bitmap_;
    UINT width_ = 0;
    UINT height_ = 0;
};

}  // namespace

std::unique_ptr<PngPixels> DecodePng(const std::string& bytes) {
    if (!plot::StartGdiplus()) return nullptr;
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return nullptr;
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    const LARGE_INTEGER zero{};
    // Writing left the stream's position behind the last byte, so the decoder would find nothing
    // to read without this rewind.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    GpBitmap* bitmap = nullptr;
    const bool decoded = GdipCreateBitmapFromStream(stream, &bitmap) == kOk;
    stream->Release();
    if (!decoded) return nullptr;
    return std::make_unique<GdiplusPixels>(bitmap);
}

}  // namespace testsupport
