/*
 * Converts between UTF-8 and UTF-16 and words system error codes. Each conversion calls the system
 * twice, first to measure and then to fill a string of that size.
 */
#include "platform/win32/Utf16.h"

#include <windows.h>

namespace platform::win32 {

std::wstring Wide(std::string_view utf8) {
    // The system call treats a length of 0 as an error, so empty input is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string ErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // The system allocates the text and stores its address in buffer, which LocalFree releases
    // below; a code without words yields, say, Error 123456.
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string words = n > 0 ? Utf8(std::wstring_view(buffer, n)) : "Error " + std::to_string(code);
    ::LocalFree(buffer);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return words;
}

}  // namespace platform::win32
