#include "app/window/StartupActions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/window/frmKelvane.h"

namespace app {

namespace {
std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

StartupActions StartupActions::FromEnvironment() {
    StartupActions actions;
    actions.click = Setting("KELVANE_CLICK");
    actions.screenshot = Setting("KELVANE_SCREENSHOT");
    actions.quitAfterLoad = Setting("KELVANE_QUIT_AFTER_LOAD") == "1";
    return actions;
}

bool StartupActions::Run(frmKelvane& window) const {
    bool ok = true;
    if (!click.empty()) {
        if (auto* button = window.findChild<QAbstractButton*>(QString::fromStdString(click)))
            button->click();
        else {
            std::fprintf(stderr, "KELVANE_CLICK: the window has no button named %s\n", click.c_str());
            ok = false;
        }
    }
    // Let the click's layout and scroll bar changes settle before the picture.
    QCoreApplication::processEvents();
    if (!screenshot.empty() && !window.grab().save(QString::fromLocal8Bit(screenshot.c_str()), "PNG")) {
        std::fprintf(stderr, "KELVANE_SCREENSHOT: could not save %s\n", screenshot.c_str());
        ok = false;
    }
    if (quitAfterLoad) window.cmdExit_Click();
    return ok;
}

}  // namespace app
