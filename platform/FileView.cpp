// The file view on POSIX: the whole file mapped read-only, so that a read is a
// load from memory and the system's page cache is the only copy. The trial is
// never locked, and another program may shorten it at any moment; a mapped
// page the file no longer holds would raise SIGBUS when touched, so the
// mapping is guarded: the guard turns such a page into zeros and the view into
// a changed one, and no fault ends the program. A file written or resized
// without a page vanishing is found by its size and last-write time when the
// view is asked.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "platform/FileView.h"
#include "platform/MappingGuard.h"

namespace platform {

struct FileView::Source {
    int fd = -1;
    struct stat opened {};
    void* mapping = nullptr;  // none for an empty file, which holds no bytes to map
    std::optional<MappingGuard> guard;
    bool changed = false;

    ~Source() {
        // Unguarded first: once unmapped, the range may become another mapping.
        guard.reset();
        if (mapping) ::munmap(mapping, static_cast<std::size_t>(opened.st_size));
        if (fd >= 0) ::close(fd);
    }

    bool AsOpened() const {
        struct stat now {};
        return ::fstat(fd, &now) == 0 && now.st_size == opened.st_size && now.st_mtim.tv_sec == opened.st_mtim.tv_sec &&
               now.st_mtim.tv_nsec == opened.st_mtim.tv_nsec;
    }
};

void InstallMappingGuard() { MappingGuard::Install(); }

FileView::FileView() = default;
FileView::~FileView() = default;
FileView::FileView(FileView&& other) noexcept { *this = std::move(other); }

FileView& FileView::operator=(FileView&& other) noexcept {
    if (this != &other) {
        source_ = std::move(other.source_);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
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
    if (::fstat(fd, &source->opened) != 0 || !S_ISREG(source->opened.st_mode)) return false;
    const auto length = static_cast<std::size_t>(source->opened.st_size);
    if (length > 0) {
        void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
        if (mapping == MAP_FAILED) return false;
        source->mapping = mapping;
        source->guard.emplace(mapping, length);
    }
    bytes_ = static_cast<const uint8_t*>(source->mapping);
    size_ = source->opened.st_size;
    source_ = std::move(source);
    return true;
}

void FileView::Close() {
    source_.reset();
    bytes_ = nullptr;
    size_ = 0;
}

bool FileView::Changed() const {
    if (!source_) return false;
    Source& s = *source_;
    if (!s.changed && ((s.guard && s.guard->Faulted()) || !s.AsOpened())) {
        s.changed = true;
        if (s.guard) s.guard->ZeroFill();  // nothing read from now on is the file's
    }
    return s.changed;
}

}  // namespace platform
