/*
 * Shortens a file in one of two builds of the same function. The Windows build asks Wine for the
 * file's Linux path, starts a Linux command on it and polls the size until it matches. Elsewhere a
 * single library call does the work and its error code gives the result.
 */
#include "tests/support/CutShort.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/Utf8Path.h"

namespace testsupport {

#ifdef _WIN32
bool CutShortFromOutside(const std::string& path, std::int64_t size) {
    // Wine's own export, absent from Windows: the Linux name of a Windows path.
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return false;
    const std::filesystem::path file = platform::Utf8Path(path);
    char* name = unixName(file.c_str());
    if (!name) return false;
    // The name is copied into the command here, because its heap block is freed right after.
    std::wstring command =
        L"/usr/bin/truncate -s " + std::to_wstring(size) + L" \"" + platform::Utf8Path(name).wstring() + L"\"";
    ::HeapFree(::GetProcessHeap(), 0, name);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets the string's own mutable buffer.
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Wine cannot wait for a Linux process: the size tells when it is done.
    for (int i = 0; i < 1000; ++i) {
        std::error_code error;
        if (std::filesystem::file_size(file, error) == static_cast<std::uintmax_t>(size)) return true;
        ::Sleep(10);
    }
    // After 1000 waits of 10 ms, some ten seconds, the cut counts as failed.
    return false;
}
#else
bool CutShortFromOutside(const std::string& path, std::int64_t size) {
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size), error);
    return !error;
}
#endif

}  // namespace testsupport
