// kelvane.exe: the window on Windows. The command line names one C3D file to
// open (the whole of it is the path).
#include <windows.h>

#include <commctrl.h>

#include <clocale>
#include <string>
#include <vector>

#include "app/window/win32/MainWindow.h"
#include "app/window/win32/StartupRun.h"
#include "dialogs/Unattended.h"
#include "dialogs/win32/PlainMessage.h"
#include "platform/FileView.h"
#include "platform/Locale.h"
#include "platform/ProgramIo.h"
#include "startup/modAllPurpose.h"

namespace {

constexpr UINT kRunStartupSettings = WM_APP + 1;

// Runs before the window exists; false ends the program at once.
bool Form_Initialize(const std::vector<std::string>& arguments) {
    return startup::CheckDependencies([](std::string_view message) { dialogs::ShowPlainMessage(nullptr, message); },
                                      arguments);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::setlocale(LC_NUMERIC, "");   // the decimal separator follows the user's locale
    platform::InstallMappingGuard();  // before any file is opened
    const std::vector<std::string> arguments = platform::ProgramArguments(0, nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const app::StartupSettings settings = app::StartupSettings::FromEnvironment();
    dialogs::SetUnattendedAnswer(settings.UnattendedAnswer());
    if (!Form_Initialize(arguments)) return 0;

    app::win32::MainWindow window;
    window.Logic().SetDecimalSeparator(platform::LocaleDecimalSeparator());
    window.Form_Load(arguments);
    PostMessageW(nullptr, kRunStartupSettings, 0, 0);
    bool settingsDone = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kRunStartupSettings) {
            settingsDone = app::win32::RunStartupSettings(settings, window);
            continue;
        }
        if (window.TakesMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return settingsDone ? static_cast<int>(message.wParam) : 1;
}
