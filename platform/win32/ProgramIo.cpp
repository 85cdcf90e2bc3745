#include "platform/ProgramIo.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string_view>

#include <shellapi.h>

#include "platform/win32/Utf16.h"

namespace platform {

// The arguments come from the UTF-16 command line: the narrow argv holds
// them in the system's 8-bit code page, which cannot name every path.
std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int k = 1; words && k < count; ++k) arguments.push_back(win32::Utf8(words[k]));
    ::LocalFree(words);
    return arguments;
}

std::string NameArgument(const std::string& argument) {
    const std::wstring wide = win32::Wide(argument);
    std::string bytes;
    for (const wchar_t c : wide) {
        if (c > 0xFF) return argument;
        bytes += static_cast<char>(c);
    }
    return bytes;
}

std::string RawCommandLine(const std::vector<std::string>&) {
    // The program's name is skipped as the system reads it: up to the closing
    // quote when it starts with one, else up to the first blank.
    std::wstring_view line = ::GetCommandLineW();
    const bool quoted = !line.empty() && line.front() == L'"';
    const std::size_t end = quoted ? line.find(L'"', 1) : line.find_first_of(L" \t");
    line.remove_prefix(end == std::wstring_view::npos ? line.size() : end + (quoted ? 1 : 0));
    // Blanks around the rest are dropped, as Windows drops them from a path.
    const std::size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring_view::npos) return "";
    return win32::Utf8(line.substr(start, line.find_last_not_of(L" \t") + 1 - start));
}

void UseBinaryStandardStreams() {
    // The C runtime's 4 KB buffer makes a long report thousands of system calls.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 20);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// The C runtime's isatty answers for any character device (NUL too) and with
// a bit mask rather than 1; a console is what the console calls accept.
bool IsTerminal(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace platform
