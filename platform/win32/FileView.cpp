#include "platform/FileView.h"

#include <windows.h>

#include "platform/win32/Utf16.h"

namespace platform {

bool FileView::Open(const std::string& path) {
    Close();
    // Shared for reading, writing and deleting: the view never locks the trial.
    HANDLE file =
        ::CreateFileW(win32::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        return false;
    }
    size_ = size.QuadPart;
    // An empty file cannot be mapped; it is open with no bytes.
    if (size_ > 0) {
        HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const void* view = mapping ? ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (mapping) ::CloseHandle(mapping);  // the view keeps the mapping
        if (!view) {
            ::CloseHandle(file);
            size_ = 0;
            return false;
        }
        data_ = static_cast<const uint8_t*>(view);
        mapped_ = true;
    }
    ::CloseHandle(file);
    open_ = true;
    return true;
}

void FileView::Close() {
    if (mapped_) ::UnmapViewOfFile(data_);
    data_ = nullptr;
    size_ = 0;
    open_ = false;
    mapped_ = false;
}

}  // namespace platform
