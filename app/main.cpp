// kelvane: the window. The command line names one C3D file to open (the
// whole of it is the path).
#include <QApplication>
#include <QTimer>
#include <clocale>
#include <string>
#include <vector>

#include "app/window/StartupActions.h"
#include "app/window/frmKelvane.h"
#include "platform/qt/PlainMessage.h"
#include "startup/modAllPurpose.h"

namespace {

// Runs before the window exists; false ends the program at once.
bool Form_Initialize(const std::vector<std::string>& arguments) {
    return startup::CheckDependencies(
        [](std::string_view message) { platform::qt::ShowPlainMessage(nullptr, message); }, arguments);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);  // takes out the arguments Qt knows
    std::setlocale(LC_NUMERIC, "");        // the decimal separator follows the user's locale
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!Form_Initialize(arguments)) return 0;
    const app::StartupActions actions = app::StartupActions::FromEnvironment();
    app::frmKelvane window;
    window.Form_Load(arguments);
    window.show();
    bool actionsDone = true;
    QTimer::singleShot(0, &window, [&] { actionsDone = actions.Run(window); });
    const int status = application.exec();
    return actionsDone ? status : 1;
}
