// kelvane: the window. The command line names one C3D file to open (the
// whole of it is the path).
#include <QApplication>
#include <QTimer>
#include <clocale>
#include <string>
#include <vector>

#include "app/window/StartupRun.h"
#include "app/window/frmKelvane.h"
#include "dialogs/Unattended.h"
#include "dialogs/qt/PlainMessage.h"
#include "platform/FileView.h"
#include "platform/Locale.h"
#include "startup/modAllPurpose.h"

namespace {

// Runs before the window exists; false ends the program at once.
bool Form_Initialize(const std::vector<std::string>& arguments) {
    return startup::CheckDependencies([](std::string_view message) { dialogs::ShowPlainMessage(nullptr, message); },
                                      arguments);
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is the file's path and nothing else: Qt gets only the
    // program's name, so that none of its own options (-reverse, -style ...)
    // is taken out of the path.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "");   // the decimal separator follows the user's locale
    platform::InstallMappingGuard();  // before any file is opened
    const app::StartupSettings settings = app::StartupSettings::FromEnvironment();
    dialogs::SetUnattendedAnswer(settings.UnattendedAnswer());
    if (!Form_Initialize(arguments)) return 0;
    app::frmKelvane window;
    window.Logic().SetDecimalSeparator(platform::LocaleDecimalSeparator());
    window.Form_Load(arguments);
    window.show();
    bool settingsDone = true;
    QTimer::singleShot(0, &window, [&] { settingsDone = app::RunStartupSettings(settings, window); });
    const int status = application.exec();
    return settingsDone ? status : 1;
}
