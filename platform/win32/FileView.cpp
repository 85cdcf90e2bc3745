// The file view on Windows: the whole file mapped once. The system refuses to
// shorten a file while a view of it is mapped, so every byte the open found
// stays readable; the window is the whole file from the open on.
#include <windows.h>

#include <utility>

#include "platform/FileView.h"
#include "platform/win32/Utf16.h"

namespace platform {

struct FileView::Source {
    const void* view = nullptr;  // none for an empty file, which cannot be mapped

    ~Source() {
        if (view) ::UnmapViewOfFile(view);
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
    // Shared for reading, writing and deleting: the view never locks the trial.
    HANDLE file =
        ::CreateFileW(win32::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    auto source = std::make_unique<Source>();
    LARGE_INTEGER size{};
    bool opened = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size);
    if (opened && size.QuadPart > 0) {
        HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        source->view = mapping ? ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (mapping) ::CloseHandle(mapping);  // the view keeps the mapping
        opened = source->view != nullptr;
    }
    ::CloseHandle(file);  // and the file
    if (!opened) return false;
    size_ = size.QuadPart;
    window_ = {static_cast<const uint8_t*>(source->view), 0, size_};
    source_ = std::move(source);
    return true;
}

void FileView::Close() {
    source_.reset();
    window_ = Window{};
    size_ = 0;
    changed_ = false;
}

// Only bytes outside the file lie outside the window.
void FileView::ReadOutside(int64_t offset, uint8_t* destination, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t at = offset + static_cast<int64_t>(i);
        destination[i] = at >= 0 && at < size_ ? window_.bytes[at] : 0;
    }
}

}  // namespace platform
