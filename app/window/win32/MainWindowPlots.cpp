// The tree's picture menu and the plot window it opens with its choice of
// normal data.
#include "app/window/win32/MainWindow.h"
#include "platform/win32/TreeView.h"
#include "platform/win32/Utf16.h"

namespace app::win32 {

void MainWindow::ShowPlotMenu() {
    const DWORD at = GetMessagePos();
    const POINT screen{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    const std::vector<PlotMenuEntry> entries =
        logic_.tre_PlotMenu(platform::win32::NodePath(tre_, platform::win32::NodeAt(tre_, screen)));
    if (entries.empty()) return;
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, platform::win32::Wide(entries[i].Caption).c_str());
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen > 0) OpenPlot(entries[static_cast<std::size_t>(chosen - 1)].Request);
}

void MainWindow::OpenPlot(const plot::PlotRequest& request) {
    const std::optional<PlotToShow> shown = logic_.OpenPlot(request);
    if (!shown) return;
    plotWindow_.reset();
    plotWindow_ = std::make_unique<PlotWindow>(logic_.BuildPlot(*shown), shown->Title, shown->SaveName, window_);
    if (!shown->TakesNormalData) return;
    PlotWindow* shownWindow = plotWindow_.get();
    shownWindow->OfferNormalData([this, shownWindow, picture = *shown] {
        // The dialog stands over the plot window; the main window waits too, so
        // that no other picture replaces this one while the dialog is open.
        EnableWindow(window_, FALSE);
        std::optional<plot::PlotContent> redrawn = logic_.ChooseNormalData(picture, shownWindow->Handle());
        EnableWindow(window_, TRUE);
        if (redrawn) shownWindow->SetContent(std::move(*redrawn));
    });
}

PlotWindow* MainWindow::PlotWindowShown() const {
    return plotWindow_ && plotWindow_->Handle() ? plotWindow_.get() : nullptr;
}

}  // namespace app::win32
