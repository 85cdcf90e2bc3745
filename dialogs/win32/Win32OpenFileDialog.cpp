#include "dialogs/win32/Win32OpenFileDialog.h"

#include <commdlg.h>

#include "platform/win32/Utf16.h"

namespace dialogs {

namespace {
// The dialog's file buffer: 256 characters and the ending NUL.
constexpr DWORD kMaxFile = 256;
}  // namespace

std::optional<std::string> ChooseWithWin32Dialog(const OpenFileRequest& request) {
    // The filter's NULs convert with it; the list ends with one more.
    const std::wstring filter = platform::win32::Wide(request.filter) + L'\0';
    const std::wstring folder = platform::win32::Wide(request.initialFolder);
    const std::wstring title = platform::win32::Wide(request.title);
    wchar_t file[kMaxFile + 1] = {};
    wchar_t fileTitle[kMaxFile + 1] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = static_cast<HWND>(request.owner);
    ofn.hInstance = GetModuleHandleW(nullptr);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = kMaxFile;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = kMaxFile;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = request.flags;
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
    return platform::win32::Utf8(file);
}

void ShowOpenFileDialog(HWND owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title) {
    RecordOpenFileChoice(ChooseWithWin32Dialog(OpenFileRequest{owner, filter, initialFolder, flags, title}), '\\');
}

}  // namespace dialogs
