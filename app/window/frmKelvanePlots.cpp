// The tree's picture menu and the plot window it opens.
#include <QMenu>
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

void frmKelvane::tre_ContextMenu(const QPoint& position) {
    const std::vector<PlotMenuEntry> entries = logic_.tre_PlotMenu(platform::qt::NodePath(tre->itemAt(position)));
    if (entries.empty()) return;
    QMenu menu(this);
    for (const PlotMenuEntry& entry : entries)
        connect(menu.addAction(QString::fromStdString(entry.Caption)), &QAction::triggered, this,
                [this, request = entry.Request] { OpenPlot(request); });
    menu.exec(tre->viewport()->mapToGlobal(position));
}

void frmKelvane::OpenPlot(const plot::PlotRequest& request) {
    const std::optional<PlotToShow> shown = logic_.OpenPlot(request);
    if (!shown) return;
    if (plotWindow_) plotWindow_->close();
    plotWindow_ = new plot::PlotWindow(plot::BuildPlot(logic_.Trial(), shown->Request, shown->Path),
                                       QString::fromStdString(shown->Title), this);
    plotWindow_->show();
}

}  // namespace app
