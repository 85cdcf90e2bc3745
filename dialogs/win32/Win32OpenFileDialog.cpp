#include "dialogs/win32/Win32OpenFileDialog.h"

#include <commdlg.h>

#include <vector>

#include "dialogs/win32/PlainMessage.h"

#include "platform/win32/Utf16.h"

namespace dialogs {

namespace {
// The longest path the system's wide file calls take, and the ending NUL.
constexpr DWORD kMaxFile = 32768;
constexpr char kTooLong[] = "The path of the chosen file is too long. Choose a file with a shorter path.";
}  // namespace

std::optional<std::string> ChooseWithWin32Dialog(const OpenFileRequest& request) {
    // The filter's NULs convert with it; the list ends with one more.
    const std::wstring filter = platform::win32::Wide(request.filter) + L'\0';
    const std::wstring folder = platform::win32::Wide(request.initialFolder);
    const std::wstring title = platform::win32::Wide(request.title);
    std::vector<wchar_t> file(kMaxFile), fileTitle(kMaxFile);
    for (;;) {
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = static_cast<HWND>(request.owner);
        ofn.hInstance = GetModuleHandleW(nullptr);
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = kMaxFile;
        ofn.lpstrFileTitle = fileTitle.data();
        ofn.nMaxFileTitle = kMaxFile;
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        ofn.lpstrTitle = title.c_str();
        ofn.Flags = request.flags;
        if (GetOpenFileNameW(&ofn)) return platform::win32::Utf8(file.data());
        // Only Cancel ends the choice; a path too long for the buffer is told
        // and the dialog shown again.
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL) return std::nullopt;
        ShowPlainMessage(ofn.hwndOwner, kTooLong);
        file.assign(kMaxFile, L'\0');
    }
}

void ShowOpenFileDialog(HWND owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title) {
    RecordOpenFileChoice(ChooseWithWin32Dialog(OpenFileRequest{owner, filter, initialFolder, flags, title}), '\\');
}

}  // namespace dialogs
