// The tree's menu of pictures and event rules, and the plot window it opens
// with its choice of normal data.
#include "app/window/win32/MainWindow.h"
#include "platform/win32/TreeView.h"
#include "platform/win32/Utf16.h"

namespace app::win32 {

void MainWindow::ShowTreeMenu(HTREEITEM node, POINT screen) {
    const std::vector<TreeMenuEntry> entries = logic_.tre_Menu(platform::win32::NodePath(tre_, node));
    if (entries.empty()) return;
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].SeparatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        const UINT check = entries[i].Checked.value_or(false) ? MF_CHECKED : MF_UNCHECKED;
        AppendMenuW(menu, MF_STRING | check, i + 1, platform::win32::Wide(entries[i].Caption).c_str());
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen <= 0) return;
    if (const std::optional<PlotToShow> shown = logic_.tre_MenuChosen(entries[static_cast<std::size_t>(chosen - 1)]))
        ShowPlot(*shown);
}

void MainWindow::ShowTreeMenuFromKeyboard() {
    HTREEITEM node = TreeView_GetSelection(tre_);
    RECT text{};
    if (!node || !TreeView_GetItemRect(tre_, node, &text, TRUE)) return;
    POINT below{text.left, text.bottom};
    ClientToScreen(tre_, &below);
    ShowTreeMenu(node, below);
}

void MainWindow::OpenPlot(const plot::PlotRequest& request) {
    if (const std::optional<PlotToShow> shown = logic_.OpenPlot(request)) ShowPlot(*shown);
}

void MainWindow::ShowPlot(const PlotToShow& shown) {
    plotWindow_.reset();
    plotWindow_ = std::make_unique<PlotWindow>(logic_.BuildPlot(shown), shown.Title, shown.SaveName, window_);
    if (!shown.TakesNormalData) return;
    PlotWindow* shownWindow = plotWindow_.get();
    shownWindow->OfferNormalData([this, shownWindow, picture = shown] {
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
