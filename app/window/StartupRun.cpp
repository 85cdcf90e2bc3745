/*
 * Carries out settings read beforehand, each step relying on the ones before: the boxes are filled
 * before the click whose report may read them, and the pictures come after click and plot so that
 * they show the result.
 */
#include "app/window/StartupRun.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "app/window/frmKelvane.h"

namespace app {

bool RunStartupSettings(const StartupSettings& settings, frmKelvane& window) {
    // Cleared by a missing button or a failed save, but it stops nothing, so a run meant to quit
    // still reaches the end.
    bool ok = true;
    for (const auto& [name, text] : settings.boxes) {
        // Latin-1 turns each byte into one character, so no byte is rejected.
        if (auto* box = window.findChild<QLineEdit*>(QString::fromStdString(name)))
            box->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
    if (!settings.click.empty()) {
        if (auto* button = window.findChild<QAbstractButton*>(QString::fromStdString(settings.click)))
            button->click();
        else {
            std::fprintf(stderr, "KELVANE_CLICK: the window has no button named %s\n", settings.click.c_str());
            ok = false;
        }
    }
    if (settings.plot) window.OpenPlot(*settings.plot);
    // Let the click's layout and scroll bar changes settle before the picture.
    QCoreApplication::processEvents();
    const auto save = [&ok](QWidget& widget, const std::string& path) {
        if (widget.grab().save(QString::fromLocal8Bit(path.c_str()), "PNG")) return;
        std::fprintf(stderr, "KELVANE_SCREENSHOT: could not save %s\n", path.c_str());
        ok = false;
    };
    if (!settings.screenshot.empty()) {
        save(window, settings.screenshot);
        if (plot::PlotWindow* shown = window.PlotWindowShown()) save(*shown, PlotScreenshotPath(settings.screenshot));
    }
    if (settings.quitAfterLoad) window.cmdExit_Click();
    return ok;
}

}  // namespace app
