// The reads of a file view built on its byte reads, the same on every system.
#include "platform/FileView.h"

namespace platform {

std::string FileView::ReadText(int64_t position, std::size_t n) const {
    std::string text(n, '\0');
    Read(position, text.data(), n);
    return text;
}

int16_t FileView::ReadInt16(int64_t position) const { return static_cast<int16_t>(ReadUInt16(position)); }

uint16_t FileView::ReadUInt16(int64_t position) const {
    uint8_t bytes[2];
    Read(position, bytes, 2);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace platform
