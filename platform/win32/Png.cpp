/*
 * Builds a PNG in memory from RGB pixels. The rows, each behind a filter byte, are wrapped in a
 * zlib stream of stored blocks, and that stream becomes the single IDAT chunk between IHDR and
 * IEND. Chunk adds the length and CRC that frame each part.
 */
#include "platform/win32/Png.h"

#include <algorithm>
#include <array>

namespace platform::win32 {

namespace {

// A stored block gives its length in 16 bits, so this is the largest.
constexpr std::size_t kStoredBlock = 65535;

uint32_t Crc32(const std::string& bytes, std::size_t from) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Big32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    Big32(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts here.
    const std::size_t typeAt = png.size();
    png.append(type, 4).append(data);
    Big32(png, Crc32(png, typeAt));
}

}  // namespace

// rgb must hold at least width * height * 3 bytes; the size is not checked here.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    // Each row: filter type 0, then its pixels.
    std::string raw;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    std::string zlib("\x78\x01", 2);
    // The two Adler-32 sums over the uncompressed bytes. Reducing them at each step keeps both
    // below 65521, so each fits in 16 bits of the trailer.
    uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    // 100000 raw bytes give blocks of 65535 and 34465. The test for 0 lets an empty image still
    // get its one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlock) {
        const std::size_t size = std::min(kStoredBlock, raw.size() - at);
        const bool last = at + size >= raw.size();
        // Bit 0 marks the last block; the zero bits above it mean stored.
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(size & 0xFF);
        zlib += static_cast<char>(size >> 8);
        // The length is repeated with its bits inverted, as the format requires.
        zlib += static_cast<char>(~size & 0xFF);
        zlib += static_cast<char>((~size >> 8) & 0xFF);
        zlib.append(raw, at, size);
        if (raw.empty()) break;
    }
    Big32(zlib, (b << 16) | a);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Big32(header, static_cast<uint32_t>(width));
    Big32(header, static_cast<uint32_t>(height));
    // The explicit length is needed because the text holds zero bytes.
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    return png;
}

}  // namespace platform::win32
