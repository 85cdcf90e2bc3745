// The reads of a file view built on its bytes, the same on every system.
#include <algorithm>

#include "platform/FileView.h"

namespace platform {

void FileView::ReadPartly(int64_t offset, uint8_t* destination, std::size_t n) const {
    // Zeros go in first, then the part that overlaps the file is copied over them. With size 10,
    // offset -2 and n 5, bytes 0 to 2 land at destination + 2.
    std::memset(destination, 0, n);
    const int64_t first = std::max<int64_t>(offset, 0);
    const int64_t end = std::min<int64_t>(offset + static_cast<int64_t>(n), size_);
    if (first < end) CopyOut(first, destination + (first - offset), static_cast<std::size_t>(end - first));
}

std::string FileView::ReadText(int64_t position, std::size_t n) const {
    std::string text(n, '\0');
    Read(position, text.data(), n);
    return text;
}

int16_t FileView::ReadInt16(int64_t position) const { return static_cast<int16_t>(ReadUInt16(position)); }

uint16_t FileView::ReadUInt16(int64_t position) const {
    uint8_t bytes[2];
    Read(position, bytes, 2);
    // Low byte first, whatever the machine's own order: 0x34 0x12 reads as 0x1234.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace platform
