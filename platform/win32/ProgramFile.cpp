#include "platform/ProgramFile.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <map>

#include "platform/win32/Utf16.h"

namespace platform {
namespace {

using win32::Wide;

// One argument quoted the way the C runtime splits a command line: blanks and
// quotes inside quotes, backslashes doubled only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& word) {
    if (!line.empty()) line += L' ';
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// Names compare without regard to case, as the system does.
struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    }
};

// This process's environment with the extra NAME=VALUE entries in place,
// as the sorted, double-NUL-ended block the system expects.
std::wstring EnvironmentBlock(const std::vector<std::string>& extraEnvironment) {
    std::map<std::wstring, std::wstring, NameLess> entries;
    const auto add = [&](const std::wstring& entry) {
        // Entries such as "=C:=C:\\" start with '=': their name runs to the next one.
        const std::size_t equals = entry.find(L'=', 1);
        if (equals != std::wstring::npos) entries[entry.substr(0, equals)] = entry.substr(equals + 1);
    };
    wchar_t* block = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = block; entry && *entry; entry += std::wcslen(entry) + 1) add(entry);
    ::FreeEnvironmentStringsW(block);
    for (const auto& extra : extraEnvironment) add(Wide(extra));
    std::wstring result;
    for (const auto& [name, value] : entries) result += name + L'=' + value + L'\0';
    result += L'\0';
    return result;
}

}  // namespace

std::string ProgramFilePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return win32::Utf8(std::wstring_view(path.data(), n));
        path.resize(path.size() * 2);
    }
}

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& extraEnvironment) {
    const std::wstring program = Wide(path);
    std::wstring line;
    AppendQuoted(line, program);
    for (const auto& argument : arguments) AppendQuoted(line, Wide(argument));
    std::wstring environment = EnvironmentBlock(extraEnvironment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

void SleepMilliseconds(long long milliseconds) {
    if (milliseconds > 0) ::Sleep(static_cast<DWORD>(std::min<long long>(milliseconds, INFINITE - 1)));
}

}  // namespace platform
