#include "app/window/StartupActions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "app/window/frmKelvane.h"

namespace app {

bool StartupActions::Run(frmKelvane& window) const {
    bool ok = true;
    for (const auto& [name, text] : boxes) {
        if (auto* box = window.findChild<QLineEdit*>(QString::fromStdString(name)))
            box->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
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
