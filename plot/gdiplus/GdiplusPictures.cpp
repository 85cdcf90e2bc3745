// PNG through a GDI+ bitmap and the system's PNG encoder.
#include <string_view>
#include <vector>

#include "plot/PictureFile.h"
#include "plot/gdiplus/GdiplusCanvas.h"

namespace plot {

using namespace gdiplus;

namespace {

// Writes clsid only when it returns true.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != kOk || size == 0) return false;
    // Sized in bytes, not in count records, because the strings the records point to lie in the
    // same block.
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, size, encoders) != kOk) return false;
    for (UINT i = 0; i < count; ++i)
        if (encoders[i].MimeType && std::wstring_view(encoders[i].MimeType) == L"image/png") {
            clsid = encoders[i].Clsid;
            return true;
        }
    return false;
}

std::string Encoded(GpImage* image) {
    CLSID png{};
    IStream* stream = nullptr;
    // The encoder is looked up first, so a failed lookup returns before there is a stream to
    // release. TRUE ties the memory to the stream: the final Release frees both.
    if (!PngEncoder(png) || CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return {};
    std::string bytes;
    if (GdipSaveImageToStream(image, stream, &png, nullptr) == kOk) {
        ULARGE_INTEGER end{};
        // Seeking to the end yields the length; the second seek is needed because Read starts at
        // the current position.
        const LARGE_INTEGER zero{};
        stream->Seek(zero, STREAM_SEEK_END, &end);
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
        bytes.resize(static_cast<std::size_t>(end.QuadPart));
        ULONG read = 0;
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        // Keeps just the bytes that Read delivered.
        bytes.resize(read);
    }
    stream->Release();
    return bytes;
}

}  // namespace

std::string RenderPng(const PictureLayout& layout, const PagePainter& paint) {
    if (!StartGdiplus()) return {};
    GpBitmap* bitmap = nullptr;
    // The pages stand one below another in a single bitmap: three pages of 800 by 600 make it 800
    // by 1800.
    if (GdipCreateBitmapFromScan0(layout.Pixels.Width, layout.Pixels.Height * layout.Pages, 0, kPixelFormat32bppRGB,
                                  nullptr, &bitmap) != kOk)
        return {};
    const auto dpi = static_cast<float>(PixelsPerInch(layout));
    // Set before the graphics object exists, since that takes its resolution from the image when
    // it is created.
    GdipBitmapSetResolution(bitmap, dpi, dpi);
    auto* image = reinterpret_cast<GpImage*>(bitmap);
    GpGraphics* graphics = nullptr;
    if (GdipGetImageGraphicsContext(image, &graphics) == kOk) {
        GdipGraphicsClear(graphics, 0xFFFFFFFF);
        {
            // The inner scope ends the canvas while its graphics object is still alive; deleting
            // the graphics first would leave the canvas with a dead handle.
            GdiplusCanvas canvas(graphics);
            PaintPages(canvas, layout, paint);
        }
        GdipDeleteGraphics(graphics);
    }
    std::string bytes = Encoded(image);
    GdipDisposeImage(image);
    return bytes;
}

}  // namespace plot
