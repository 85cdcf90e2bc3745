// The reads of a file view, the same on every platform; opening and closing
// are the platform's own.
#include <utility>

#include "platform/FileView.h"

namespace platform {

FileView::~FileView() { Close(); }

FileView::FileView(FileView&& other) noexcept { *this = std::move(other); }

FileView& FileView::operator=(FileView&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        open_ = std::exchange(other.open_, false);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void FileView::ReadPartial(int64_t offset, uint8_t* destination, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t at = offset + static_cast<int64_t>(i);
        destination[i] = (at >= 0 && at < size_) ? data_[at] : 0;
    }
}

std::string FileView::ReadText(int64_t position, std::size_t n) const {
    std::string text(n, '\0');
    Read(position, text.data(), n);
    return text;
}

int16_t FileView::ReadInt16(int64_t position) const { return static_cast<int16_t>(ReadUInt16(position)); }

uint16_t FileView::ReadUInt16(int64_t position) const {
    return static_cast<uint16_t>(ByteAt(position) | (ByteAt(position + 1) << 8));
}

}  // namespace platform
