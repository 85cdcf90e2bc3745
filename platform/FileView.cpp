#include "platform/FileView.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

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

bool FileView::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    size_ = info.st_size;
    if (size_ > 0) {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            size_ = 0;
            return false;
        }
        data_ = static_cast<const uint8_t*>(map);
        mapped_ = true;
    }
    ::close(fd);  // the mapping keeps the file readable
    open_ = true;
    return true;
}

void FileView::Close() {
    if (mapped_) ::munmap(const_cast<uint8_t*>(data_), static_cast<std::size_t>(size_));
    data_ = nullptr;
    size_ = 0;
    open_ = false;
    mapped_ = false;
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
