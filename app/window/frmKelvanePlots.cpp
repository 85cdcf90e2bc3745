// The tree's menu of pictures and event rules, and the plot window it opens.
#include <QMenu>
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

void frmKelvane::tre_ContextMenu(const QPoint& position) {
    const std::vector<TreeMenuEntry> entries = logic_.tre_Menu(platform::qt::NodePath(tre->itemAt(position)));
    if (entries.empty()) return;
    QMenu menu(this);
    for (const TreeMenuEntry& entry : entries) {
        if (entry.SeparatorBefore) menu.addSeparator();
        QAction* action = menu.addAction(QString::fromStdString(entry.Caption));
        action->setCheckable(entry.Checked.has_value());
        action->setChecked(entry.Checked.value_or(false));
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
    plotWindow_ = new plot::PlotWindow(plot::BuildPlot(logic_.Trial(), shown.Request, shown.Path),
                                       QString::fromStdString(shown.Title), this);
    plotWindow_->show();
}

}  // namespace app
