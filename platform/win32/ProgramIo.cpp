#include "platform/ProgramIo.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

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

void UseBinaryStandardStreams() {
    // The C runtime's 4 KB buffer makes a long report thousands of system calls.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 20);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace platform
