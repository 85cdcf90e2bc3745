/*
 * Builds a PNG in memory from a QImage. EncodePng brings the picture to 32-bit RGB, DeflateRows
 * filters its rows and streams them through zlib, and the chunk helpers wrap header, resolution
 * and pixels in lengths and checksums. The chunks must keep their order: the header first, the
 * resolution before the pixel data, the end mark last. A null picture or a zlib failure gives an
 * empty string.
 */
#include "plot/qt/PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace plot {

namespace {

constexpr std::uint8_t kUpFilter = 2;

void AppendBigEndian(std::string& out, std::uint32_t value) {
    // Highest byte first: 800 is 0x320 and becomes 00 00 03 20.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data; hence typeAt is taken
// after the length is written. The array of five holds four letters and the terminator, which is
// not written.
void AppendChunk(std::string& out, const char (&type)[5], std::string_view data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - typeAt))));
}

std::string BigEndianFields(std::initializer_list<std::uint32_t> fields) {
    std::string out;
    for (std::uint32_t f : fields) AppendBigEndian(out, f);
    return out;
}

// The rows, each its filter byte and its RGB bytes less those of the row above, deflated.
bool DeflateRows(const QImage& image, std::string& compressed) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    const auto width = static_cast<std::size_t>(image.width());
    // The row above the first one counts as zeros in PNG, so the first row passes through the
    // filter unchanged.
    std::vector<Bytef> above(3 * width, 0), row(3 * width), filtered(1 + 3 * width);
    filtered[0] = kUpFilter;
    std::array<Bytef, 1 << 16> buffer;
    bool ok = true;
    // Runs one step past the last row: that extra step has no input and only finishes the stream.
    for (int y = 0; y <= image.height() && ok; ++y) {
        const bool last = y == image.height();
        if (!last) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (std::size_t x = 0; x < width; ++x) {
                row[3 * x] = static_cast<Bytef>(qRed(pixels[x]));
                row[3 * x + 1] = static_cast<Bytef>(qGreen(pixels[x]));
                row[3 * x + 2] = static_cast<Bytef>(qBlue(pixels[x]));
            }
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and a reader gets 250
            // + 16 = 266, which is 10 again.
            for (std::size_t i = 0; i < row.size(); ++i) filtered[1 + i] = static_cast<Bytef>(row[i] - above[i]);
            // This row becomes the one above for the next step; the old buffer is then overwritten
            // in full.
            row.swap(above);
        }
        stream.next_in = last ? nullptr : filtered.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(filtered.size());
        int result = Z_OK;
        // A full output buffer may mean more is waiting, so deflate is called again. If the output
        // had ended exactly at the buffer's end, that call finds nothing to do and returns
        // Z_BUF_ERROR, which is accepted below.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0 && result == Z_OK);
        ok = last ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    }
    deflateEnd(&stream);
    return ok;
}

}  // namespace

std::string EncodePng(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage image =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    std::string pixels;
    if (!DeflateRows(image, pixels)) return {};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Width, height, then 8 bits of RGB, deflate, adaptive filters, no interlace.
    std::string header =
        BigEndianFields({static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())});
    header.append({8, 2, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    // The resolution in pixels per metre, as Qt's encoder writes it.
    std::string resolution = BigEndianFields(
        {static_cast<std::uint32_t>(image.dotsPerMeterX()), static_cast<std::uint32_t>(image.dotsPerMeterY())});
    // The unit byte: 1 means metres, while 0 would give only the ratio of the two values.
    resolution.push_back(1);
    AppendChunk(png, "pHYs", resolution);
    AppendChunk(png, "IDAT", pixels);
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace plot
