// The tree's menu of pictures and event rules, and the plot window it opens
// with its choice of normal data.
#include <QMenu>
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

// The logic decides what the node under the mouse offers; an empty list opens no menu.
void frmKelvane::tre_ContextMenu(const QPoint& position) {
    const std::vector<TreeMenuEntry> entries = logic_.tre_Menu(platform::qt::NodePath(tre->itemAt(position)));
    if (entries.empty()) return;
    QMenu menu(this);
    for (const TreeMenuEntry& entry : entries) {
        if (entry.SeparatorBefore) menu.addSeparator();
        QAction* action = menu.addAction(QString::fromStdString(entry.Caption));
        // An entry with a Checked value can carry a tick: nullopt gives a plain entry, false an
        // unticked one and true a ticked one.
        action->setCheckable(entry.Checked.has_value());
        action->setChecked(entry.Checked.value_or(false));
        // The entry is captured by value, as the loop's reference ends with its turn.
        connect(action, &QAction::triggered, this, [this, entry] {
            if (const std::optional<PlotToShow> shown = logic_.tre_MenuChosen(entry)) ShowPlot(*shown);
        });
    }
    menu.exec(tre->viewport()->mapToGlobal(position));
}

void frmKelvane::OpenPlot(const plot::PlotRequest& request) {
    if (const std::optional<PlotToShow> shown = logic_.OpenPlot(request)) ShowPlot(*shown);
}

void frmKelvane::ShowPlot(const PlotToShow& shown) {
    if (plotWindow_) plotWindow_->close();
    plotWindow_ = new plot::PlotWindow(logic_.BuildPlot(shown), QString::fromStdString(shown.Title),
                                       QString::fromStdString(shown.SaveName), this);
    if (shown.TakesNormalData) {
        plotWindow_->OfferNormalData();
        plot::PlotWindow* window = plotWindow_;
        // The slot keeps its own copy of the picture, because shown is a reference that need not
        // outlive this call. It redraws the window that asked; when no content comes back, the
        // picture stays as it is.
        connect(window, &plot::PlotWindow::NormalDataAsked, this, [this, window, picture = shown] {
            if (std::optional<plot::PlotContent> redrawn =
                    logic_.ChooseNormalData(picture, static_cast<QWidget*>(window)))
                window->SetContent(std::move(*redrawn));
        });
    }
    plotWindow_->show();
}

}  // namespace app
