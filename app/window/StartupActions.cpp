/*
 * Plays the start-up settings on the window in a fixed order: fill the boxes, click, open the
 * plot, save the pictures, quit. Controls are found by their Qt object names, and a failed click
 * or save is told on stderr and remembered while the later steps still run.
 */
#include "app/window/StartupActions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "app/window/PlotMenu.h"
#include "app/window/frmKelvane.h"

namespace app {

// The dot counts as an extension only after the last slash: runs.d/shot gives
// runs.d/shot-plot.png, and shot.png gives shot-plot.png.
std::string PlotScreenshotPath(const std::string& screenshot) {
    const std::size_t dot = screenshot.rfind('.');
    const std::size_t slash = screenshot.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return screenshot + "-plot.png";
    return screenshot.substr(0, dot) + "-plot" + screenshot.substr(dot);
}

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
    if (const std::optional<plot::PlotRequest> request = PlotSetting(plot)) window.OpenPlot(*request);
    // Let the click's layout and scroll bar changes settle before the picture.
    QCoreApplication::processEvents();
    const auto save = [&ok](QWidget& widget, const std::string& path) {
        if (widget.grab().save(QString::fromLocal8Bit(path.c_str()), "PNG")) return;
        std::fprintf(stderr, "KELVANE_SCREENSHOT: could not save %s\n", path.c_str());
        ok = false;
    };
    if (!screenshot.empty()) {
        save(window, screenshot);
        // The plot has a window of its own, so it needs a second picture beside the main one.
        if (plot::PlotWindow* shown = window.PlotWindowShown()) save(*shown, PlotScreenshotPath(screenshot));
    }
    // Quitting comes last, since both pictures need the open windows.
    if (quitAfterLoad) window.cmdExit_Click();
    return ok;
}

}  // namespace app
