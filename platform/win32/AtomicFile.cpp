#include "platform/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/Temporaries.h"
#include "platform/TemporaryNameParts.h"
#include "platform/win32/Utf16.h"

namespace platform {
namespace {

using win32::Wide;

// The file being written, before it has the target's name; registered, so
// that an interrupt removes it.
struct Temporary {
    std::wstring name;
    std::optional<TemporaryName> registered;
};

// A fresh file beside the target. Deleting is shared, so that an interrupt
// can remove it while it is being written.
HANDLE CreateTemporary(const std::string& target, Temporary& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = TemporaryPath(target, attempt);
        temporary.registered.reset();
        temporary.registered.emplace(path);
        temporary.name = Wide(path);
        HANDLE file = INVALID_HANDLE_VALUE;
        temporary.registered->Make([&] {
            file = ::CreateFileW(temporary.name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            return 0;
        });
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Without the replace flag the move fails when the target exists, even when
// it appeared a moment ago.
bool Publish(const Temporary& temporary, const std::string& target, bool replace) {
    return ::MoveFileExW(temporary.name.c_str(), Wide(target).c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
}

bool Fail(std::string* reason) {
    const DWORD error = ::GetLastError();
    if (reason) *reason = win32::ErrorText(error != 0 ? error : ERROR_WRITE_FAULT);
    return false;
}

}  // namespace

std::string TemporaryPath(const std::string& target, int attempt) {
    return target + ".tmp-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(attempt);
}

bool IsTemporaryName(std::string_view fileName) {
    constexpr std::string_view marker = ".tmp-";
    const std::size_t at = fileName.rfind(marker);
    return at != std::string_view::npos && at > 0 && IsProcessAndAttempt(fileName.substr(at + marker.size()));
}

bool WriteFileAtomically(const std::string& target, std::span<const uint8_t> bytes, bool replace, std::string* reason) {
    // The move would fail on it too, in words that do not say why.
    if (replace && IsReadOnlyFile(target)) {
        if (reason) *reason = kReadOnlyReason;
        return false;
    }
    Temporary temporary;
    HANDLE file = CreateTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE) return Fail(reason);
    const bool written = WriteAll(file, bytes);
    DWORD error = ::GetLastError();
    const bool closed = ::CloseHandle(file) != 0;
    if (written && closed && Publish(temporary, target, replace)) return true;
    if (written) error = ::GetLastError();
    ::DeleteFileW(temporary.name.c_str());
    ::SetLastError(error);
    return Fail(reason);
}

bool CopyFileAtomically(const std::string& source, const std::string& target) {
    // The system's copy keeps the attributes and the last-write time.
    Temporary temporary;
    HANDLE file = CreateTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    if (::CopyFileW(Wide(source).c_str(), temporary.name.c_str(), FALSE) && Publish(temporary, target, true))
        return true;
    ::DeleteFileW(temporary.name.c_str());
    return false;
}

}  // namespace platform
