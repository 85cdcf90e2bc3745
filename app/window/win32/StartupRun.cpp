/*
 * Drives the main window from start-up settings: boxes are filled, a button clicked, a plot
 * opened, pictures saved and the program quit, in that order, so the pictures show what the
 * earlier steps left. A failed click or picture is printed and remembered in the result, while the
 * remaining steps still run. Before each picture a short message loop gives the window time to
 * paint.
 */
#include <cstdio>

#include "app/window/win32/StartupRun.h"

#include "app/window/win32/MainWindow.h"
#include "platform/win32/Screenshot.h"

namespace app::win32 {

namespace {

// Lets the window system show what was painted: Wine hands the pixels to the
// X server in its own time.
void LetPaintsSettle(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    constexpr int kRounds = 10;
    // Messages can arrive late, so the queue is emptied ten times with 50 ms after each, about
    // half a second per picture.
    for (int round = 0; round < kRounds; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(50);
    }
}

}  // namespace

bool RunStartupSettings(const StartupSettings& settings, MainWindow& window) {
    bool ok = true;
    for (const auto& [name, text] : settings.boxes)
        if (HWND box = window.Control(name)) SetWindowTextA(box, text.c_str());
    if (!settings.click.empty() && !window.Click(settings.click)) {
        std::fprintf(stderr, "KELVANE_CLICK: the window has no button named %s\n", settings.click.c_str());
        ok = false;
    }
    if (settings.plot) window.OpenPlot(*settings.plot);
    const auto save = [&ok](HWND shown, const std::string& path) {
        LetPaintsSettle(shown);
        if (platform::win32::SaveWindowPicture(shown, path)) return;
        std::fprintf(stderr, "KELVANE_SCREENSHOT: could not save %s\n", path.c_str());
        ok = false;
    };
    if (!settings.screenshot.empty() && window.Handle()) {
        save(window.Handle(), settings.screenshot);
        if (PlotWindow* shown = window.PlotWindowShown())
            save(shown->Handle(), PlotScreenshotPath(settings.screenshot));
    }
    // Comes last, since the pictures need the windows still open.
    if (settings.quitAfterLoad) window.Logic().cmdExit_Click();
    return ok;
}

}  // namespace app::win32
