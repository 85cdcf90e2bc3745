// The file view on POSIX: positioned reads in pieces, never a mapping. A
// mapped page that the file no longer holds raises SIGBUS when touched, and
// another program may shorten the file at any moment; a read that comes up
// short is only an answer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/FileView.h"

namespace platform {

namespace {

// Large enough that a system call costs little beside the copy, small enough
// that a few stay in the processor's cache.
constexpr int64_t kPieceSize = int64_t{256} << 10;
// Pieces held while the file is read through once.
constexpr std::size_t kRingPieces = 4;
// A file up to this size is held whole once a piece is read a second time:
// the gait commands read one point after another through the whole file.
constexpr int64_t kHeldWholeLimit = int64_t{64} << 20;

struct Piece {
    int64_t index = -1;
    std::vector<uint8_t> bytes;
};

}  // namespace

struct FileView::Source {
    int fd = -1;
    timespec modified{};
    std::vector<Piece> pieces;     // the ring, least recently used first; every piece once held whole
    std::vector<bool> readBefore;  // by piece index
    bool holdWhole = false;
    std::vector<std::size_t> whole;  // by piece index: the slot in pieces + 1, 0 when not read

    ~Source() {
        if (fd >= 0) ::close(fd);
    }

    // False when the file is not what it was at the open.
    bool Fill(Piece& piece, int64_t index, int64_t fileSize) const {
        const int64_t first = index * kPieceSize;
        const auto length = static_cast<std::size_t>(std::min(kPieceSize, fileSize - first));
        piece.index = index;
        piece.bytes.resize(length);
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pread(fd, piece.bytes.data() + done, length - done, first + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        struct stat now {};
        return ::fstat(fd, &now) == 0 && now.st_size == fileSize && now.st_mtim.tv_sec == modified.tv_sec &&
               now.st_mtim.tv_nsec == modified.tv_nsec;
    }

    // The piece of that index, read now unless it is held.
    Piece* Get(int64_t index, int64_t fileSize) {
        const auto i = static_cast<std::size_t>(index);
        if (holdWhole) {
            if (whole[i] != 0) return &pieces[whole[i] - 1];
            pieces.emplace_back();
            whole[i] = pieces.size();
            return Fill(pieces.back(), index, fileSize) ? &pieces.back() : nullptr;
        }
        const auto held =
            std::find_if(pieces.begin(), pieces.end(), [index](const Piece& p) { return p.index == index; });
        if (held != pieces.end()) {
            std::rotate(held, held + 1, pieces.end());
            return &pieces.back();
        }
        if (readBefore[i] && fileSize <= kHeldWholeLimit) {
            holdWhole = true;
            whole.assign(readBefore.size(), 0);
            for (std::size_t slot = 0; slot < pieces.size(); ++slot)
                whole[static_cast<std::size_t>(pieces[slot].index)] = slot + 1;
            return Get(index, fileSize);
        }
        readBefore[i] = true;
        if (pieces.size() < kRingPieces)
            pieces.emplace_back();
        else
            std::rotate(pieces.begin(), pieces.begin() + 1, pieces.end());  // reuse the least recent
        return Fill(pieces.back(), index, fileSize) ? &pieces.back() : nullptr;
    }
};

FileView::FileView() = default;
FileView::~FileView() = default;
FileView::FileView(FileView&& other) noexcept { *this = std::move(other); }

FileView& FileView::operator=(FileView&& other) noexcept {
    if (this != &other) {
        source_ = std::move(other.source_);
        window_ = std::exchange(other.window_, Window{});
        size_ = std::exchange(other.size_, 0);
        changed_ = std::exchange(other.changed_, false);
    }
    return *this;
}

bool FileView::Open(const std::string& path) {
    Close();
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    auto source = std::make_unique<Source>();
    source->fd = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    source->modified = info.st_mtim;
    source->readBefore.assign(static_cast<std::size_t>((info.st_size + kPieceSize - 1) / kPieceSize), false);
    size_ = info.st_size;
    source_ = std::move(source);
    return true;
}

void FileView::Close() {
    source_.reset();
    window_ = Window{};
    size_ = 0;
    changed_ = false;
}

void FileView::ReadOutside(int64_t offset, uint8_t* destination, std::size_t n) const {
    while (n > 0) {
        if (offset < 0 || offset >= size_ || changed_) {
            // Zeros up to the start of the file, or to the end of the read.
            const auto zeros =
                offset < 0 && !changed_ ? std::min<std::size_t>(n, static_cast<std::size_t>(-offset)) : n;
            std::memset(destination, 0, zeros);
            offset += static_cast<int64_t>(zeros);
            destination += zeros;
            n -= zeros;
            continue;
        }
        const Piece* piece = source_->Get(offset / kPieceSize, size_);
        if (!piece) {
            changed_ = true;
            window_ = Window{};
            continue;
        }
        window_ = {piece->bytes.data(), piece->index * kPieceSize,
                   piece->index * kPieceSize + static_cast<int64_t>(piece->bytes.size())};
        const auto part = std::min<std::size_t>(n, static_cast<std::size_t>(window_.end - offset));
        std::memcpy(destination, window_.bytes + (offset - window_.first), part);
        offset += static_cast<int64_t>(part);
        destination += part;
        n -= part;
    }
}

}  // namespace platform
