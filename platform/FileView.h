#pragma once
// A read-only, memory-mapped view of one file. Positions count from 1 (the
// first byte of the file); any byte before the start or past the end reads as
// zero, so no read can leave the file whatever its fields say.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

class FileView {
  public:
    FileView() = default;
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;

    // Opens an existing regular file read-only, without locking it.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return open_; }
    int64_t Size() const { return size_; }

    uint8_t ByteAt(int64_t position) const {
        const int64_t offset = position - 1;
        return (offset >= 0 && offset < size_) ? data_[offset] : 0;
    }

    // Copies n bytes starting at the position; bytes outside the file are zero.
    void Read(int64_t position, void* destination, std::size_t n) const {
        const int64_t offset = position - 1;
        if (offset >= 0 && offset + static_cast<int64_t>(n) <= size_) {
            std::memcpy(destination, data_ + offset, n);
            return;
        }
        ReadPartial(offset, static_cast<uint8_t*>(destination), n);
    }

    // Pointer to the n bytes at the position when they all lie inside the
    // file, else nullptr (callers then fall back to Read).
    const uint8_t* Span(int64_t position, std::size_t n) const {
        const int64_t offset = position - 1;
        return (offset >= 0 && offset + static_cast<int64_t>(n) <= size_) ? data_ + offset : nullptr;
    }

    std::string ReadText(int64_t position, std::size_t n) const;
    int16_t ReadInt16(int64_t position) const;
    uint16_t ReadUInt16(int64_t position) const;

  private:
    void ReadPartial(int64_t offset, uint8_t* destination, std::size_t n) const;

    const uint8_t* data_ = nullptr;
    int64_t size_ = 0;
    bool open_ = false;
    bool mapped_ = false;
};

}  // namespace platform
