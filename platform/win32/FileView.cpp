// The file view on Windows: the whole file mapped once. The system refuses to
// shorten a file while a view of it is mapped, so every byte the open found
// stays readable.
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

// Nothing can vanish under a view here (see above), so there is no fault to catch.
void InstallMappingGuard() {}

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
    bytes_ = static_cast<const uint8_t*>(source->view);
    source_ = std::move(source);
    return true;
}

void FileView::Close() {
    source_.reset();
    bytes_ = nullptr;
    size_ = 0;
}

// A mapped file keeps its size; what is written into it meanwhile is not looked for.
bool FileView::Changed() const { return false; }

}  // namespace platform
