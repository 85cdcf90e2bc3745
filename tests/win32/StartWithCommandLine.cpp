// start_with_command_line.exe LINE: starts a program with LINE as its whole
// command line, exactly as written (the program first, then the rest with its
// blanks and quotes), as a shortcut, a file association or a command prompt
// hands it over; waits for it and ends with its exit status (255 when it could
// not start). Wine passes LINE to this program quoted as one argument; the
// system's own splitting gives it back whole.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words || count != 2) {
        std::fputs("usage: start_with_command_line LINE\n", stderr);
        return 255;
    }
    std::wstring line = words[1];
    LocalFree(words);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
        std::fprintf(stderr, "start_with_command_line: the program did not start (error %lu)\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
