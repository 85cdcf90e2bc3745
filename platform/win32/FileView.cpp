// The file view on Windows: the whole file mapped once. The system refuses to
// shorten a file while a view of it is mapped, but its pages can still become
// unreadable: the storage of a file on a network share fails, or a program
// outside the system's rules (a Linux program under Wine) cuts the file
// short. Every byte leaves the mapping through the guarded copy, so such a
// page makes the view a changed one, which reads zero from then on. A file
// written or resized meanwhile is found by its size and last-write time when
// the view is asked, through the handle kept since the open (which follows
// the file, not its name, as a POSIX descriptor does).
#include <windows.h>

#include <cstring>
#include <utility>

#include "platform/FileView.h"
#include "platform/win32/GuardedCopy.h"
#include "platform/win32/Utf16.h"

namespace platform {

struct FileView::Source {
    HANDLE file = INVALID_HANDLE_VALUE;
    BY_HANDLE_FILE_INFORMATION opened{};
    const void* view = nullptr;  // none for an empty file, which cannot be mapped
    bool changed = false;

    ~Source() {
        if (view) ::UnmapViewOfFile(view);
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    }

    bool AsOpened() const {
        BY_HANDLE_FILE_INFORMATION now{};
        return ::GetFileInformationByHandle(file, &now) && now.nFileSizeHigh == opened.nFileSizeHigh &&
               now.nFileSizeLow == opened.nFileSizeLow &&
               ::CompareFileTime(&now.ftLastWriteTime, &opened.ftLastWriteTime) == 0;
    }
};

void InstallMappingGuard() { win32::InstallGuardedCopyHandler(); }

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

bool FileView::Open(const std::string& path, std::string* reason) {
    Close();
    const auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    auto source = std::make_unique<Source>();
    // Shared for reading, writing and deleting: the view never locks the trial.
    source->file =
        ::CreateFileW(win32::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source->file == INVALID_HANDLE_VALUE) return fail(win32::ErrorText(::GetLastError()));
    if (::GetFileType(source->file) != FILE_TYPE_DISK) return fail("not a regular file");
    if (!::GetFileInformationByHandle(source->file, &source->opened)) return fail(win32::ErrorText(::GetLastError()));
    const int64_t size = (int64_t{source->opened.nFileSizeHigh} << 32) | source->opened.nFileSizeLow;
    if (size > 0) {
        HANDLE mapping = ::CreateFileMappingW(source->file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        source->view = mapping ? ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        const DWORD error = ::GetLastError();
        if (mapping) ::CloseHandle(mapping);  // the view keeps the mapping
        if (!source->view) return fail(win32::ErrorText(error));
    }
    size_ = size;
    bytes_ = static_cast<const uint8_t*>(source->view);
    source_ = std::move(source);
    return true;
}

void FileView::Close() {
    source_.reset();
    bytes_ = nullptr;
    size_ = 0;
}

void FileView::CopyOut(int64_t offset, void* destination, std::size_t n) const {
    Source& s = *source_;
    if (!s.changed && win32::GuardedCopy(destination, bytes_ + offset, n)) return;
    s.changed = true;  // nothing read from now on is the file's
    std::memset(destination, 0, n);
}

bool FileView::Changed() const {
    if (!source_) return false;
    Source& s = *source_;
    if (!s.changed && !s.AsOpened()) s.changed = true;
    return s.changed;
}

}  // namespace platform
