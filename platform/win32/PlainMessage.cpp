/*
 * Shows a UTF-8 message in a modal box and returns once it is closed.
 */
#include "platform/win32/PlainMessage.h"

#include "platform/win32/Utf16.h"

namespace platform::win32 {

void ShowPlainMessage(HWND owner, std::string_view utf8Message) {
    MessageBoxW(owner, Wide(utf8Message).c_str(), L"Kelvane", MB_OK);
}

}  // namespace platform::win32
