#pragma once
// A read-only view of one file. Positions count from 1 (the first byte of the
// file); any byte before the start or past the end reads as zero, so no read
// can leave the file whatever its fields say.
//
// The whole file is addressable in memory from the open on, so a read is a
// copy. No read raises a signal: when the file turns out shorter than at the
// open, or written since, the view counts as changed, and from then on every
// byte reads as zero, once the program has called InstallMappingGuard. A view
// is read by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

// Each program calls this once at its start, before it opens a view or starts
// a thread: from then on a page that vanishes under a view reads as zero
// instead of ending the process (on POSIX, a SIGBUS handler that passes every
// other fault on to the handler installed before it; on Windows, a vectored
// exception handler that takes only the faults of the view's copy routine). A host that loads the
// core as a module chooses when, or whether, to call it.
void InstallMappingGuard();

class FileView {
  public:
    FileView();
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;

    // Opens an existing regular file read-only, without locking it and
    // without waiting on anything that is not a regular file. On failure,
    // reason (when given) receives the system's words for what went wrong.
    bool Open(const std::string& path, std::string* reason = nullptr);
    void Close();
    bool IsOpen() const { return source_ != nullptr; }
    // The size at the open.
    int64_t Size() const { return size_; }
    // What was read from the file no longer tells what it holds: a read found
    // part of it gone, or the file is written or resized now. Asks the system,
    // so it is for the end of a piece of work, not for every read.
    bool Changed() const;

    uint8_t ByteAt(int64_t position) const {
        uint8_t byte = 0;
        const int64_t offset = position - 1;
        if (offset >= 0 && offset < size_) CopyOut(offset, &byte, 1);
        return byte;
    }

    // Copies n bytes starting at the position; bytes outside the file are zero.
    void Read(int64_t position, void* destination, std::size_t n) const {
        const int64_t offset = position - 1;
        if (offset >= 0 && offset + static_cast<int64_t>(n) <= size_) {
            CopyOut(offset, destination, n);
            return;
        }
        ReadPartly(offset, static_cast<uint8_t*>(destination), n);
    }

    std::string ReadText(int64_t position, std::size_t n) const;
    int16_t ReadInt16(int64_t position) const;
    uint16_t ReadUInt16(int64_t position) const;

  private:
    // What the system holds for the view; each system defines its own.
    struct Source;

    // Copies n bytes from the offset, all of them inside the file. On POSIX a
    // vanished page faults at whichever load touches it and the guard lays
    // zeros beneath it, so a plain copy serves. On Windows the fault can be
    // caught only inside one copy routine of known instructions, so every
    // byte of the file leaves the mapping through it.
#if defined(_WIN32)
    void CopyOut(int64_t offset, void* destination, std::size_t n) const;
#else
    void CopyOut(int64_t offset, void* destination, std::size_t n) const {
        std::memcpy(destination, bytes_ + offset, n);
    }
#endif
    // A read that lies partly or wholly outside the file.
    void ReadPartly(int64_t offset, uint8_t* destination, std::size_t n) const;

    std::unique_ptr<Source> source_;
    const uint8_t* bytes_ = nullptr;  // the file's bytes; none for an empty file
    int64_t size_ = 0;
};

}  // namespace platform
