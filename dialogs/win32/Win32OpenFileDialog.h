#pragma once
// The open-file dialog on Win32 (GetOpenFileNameW), behind the contract of
// dialogs/OpenFileDialog.h.
#include <windows.h>

#include <optional>
#include <string>

#include "dialogs/OpenFileDialog.h"

namespace dialogs {

// The system's dialog; the owner is an HWND. The path comes back as UTF-8.
std::optional<std::string> ChooseWithWin32Dialog(const OpenFileRequest& request);

void ShowOpenFileDialog(HWND owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title);

}  // namespace dialogs
