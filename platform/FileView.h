#pragma once
// A read-only view of one file. Positions count from 1 (the first byte of the
// file); any byte before the start or past the end reads as zero, so no read
// can leave the file whatever its fields say.
//
// The bytes are reached through a window: the part of the file that is
// addressable in memory now (the whole file, or the piece last read). Reads
// inside it are a copy; others go to the system. No read raises a signal:
// when the file turns out shorter than at the open or written since, the view
// counts as changed, and from then on every byte reads as zero. A view is
// read by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

class FileView {
  public:
    FileView();
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;

    // Opens an existing regular file read-only, without locking it and
    // without waiting on anything that is not a regular file.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return source_ != nullptr; }
    // The size at the open.
    int64_t Size() const { return size_; }
    // A read found the file other than it was at the open: what was read from
    // it no longer tells what the file holds.
    bool Changed() const { return changed_; }

    uint8_t ByteAt(int64_t position) const {
        const int64_t offset = position - 1;
        if (offset >= window_.first && offset < window_.end) return window_.bytes[offset - window_.first];
        uint8_t byte;
        ReadOutside(offset, &byte, 1);
        return byte;
    }

    // Copies n bytes starting at the position; bytes outside the file are zero.
    void Read(int64_t position, void* destination, std::size_t n) const {
        const int64_t offset = position - 1;
        if (offset >= window_.first && offset + static_cast<int64_t>(n) <= window_.end) {
            std::memcpy(destination, window_.bytes + (offset - window_.first), n);
            return;
        }
        ReadOutside(offset, static_cast<uint8_t*>(destination), n);
    }

    std::string ReadText(int64_t position, std::size_t n) const;
    int16_t ReadInt16(int64_t position) const;
    uint16_t ReadUInt16(int64_t position) const;

  private:
    struct Window {
        const uint8_t* bytes = nullptr;
        int64_t first = 0;  // offset of bytes[0]
        int64_t end = 0;    // offset past the last byte
    };
    // What the system holds for the view; each system defines its own.
    struct Source;

    // Reads what lies outside the window, moving the window where it can.
    void ReadOutside(int64_t offset, uint8_t* destination, std::size_t n) const;

    std::unique_ptr<Source> source_;
    mutable Window window_;
    int64_t size_ = 0;
    mutable bool changed_ = false;
};

}  // namespace platform
