// The tree's picture menu and the plot window it opens.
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
    plotWindow_ = std::make_unique<PlotWindow>(plot::BuildPlot(logic_.Trial(), shown->Request, shown->Path),
                                               shown->Title, shown->SaveName, window_);
}

PlotWindow* MainWindow::PlotWindowShown() const {
    return plotWindow_ && plotWindow_->Handle() ? plotWindow_.get() : nullptr;
}

}  // namespace app::win32
