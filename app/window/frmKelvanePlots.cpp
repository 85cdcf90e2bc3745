// The tree's menu of pictures and event rules, and the plot window it opens
// with its choice of normal data.
#include <QMenu>
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

void frmKelvane::tre_ContextMenu(const QPoint& position) {
    const std::vector<std::string> node = platform::qt::NodePath(tre->itemAt(position));
    const std::vector<PlotMenuEntry> entries = logic_.tre_PlotMenu(node);
    const std::vector<EventMenuEntry> rules = logic_.tre_EventMenu(node);
    if (entries.empty() && rules.empty()) return;
    QMenu menu(this);
    for (const PlotMenuEntry& entry : entries)
        connect(menu.addAction(QString::fromStdString(entry.Caption)), &QAction::triggered, this,
                [this, request = entry.Request] { OpenPlot(request); });
    if (!entries.empty() && !rules.empty()) menu.addSeparator();
    for (const EventMenuEntry& rule : rules) {
        QAction* action = menu.addAction(QString::fromStdString(rule.Caption));
        action->setCheckable(true);
        action->setChecked(rule.Chosen);
        connect(action, &QAction::triggered, this, [this, method = rule.Method] { logic_.ChooseEvents(method); });
    }
    menu.exec(tre->viewport()->mapToGlobal(position));
}

void frmKelvane::OpenPlot(const plot::PlotRequest& request) {
    const std::optional<PlotToShow> shown = logic_.OpenPlot(request);
    if (!shown) return;
    if (plotWindow_) plotWindow_->close();
    plotWindow_ = new plot::PlotWindow(logic_.BuildPlot(*shown), QString::fromStdString(shown->Title),
                                       QString::fromStdString(shown->SaveName), this);
    if (shown->TakesNormalData) {
        plotWindow_->OfferNormalData();
        plot::PlotWindow* window = plotWindow_;
        connect(window, &plot::PlotWindow::NormalDataAsked, this, [this, window, picture = *shown] {
            if (std::optional<plot::PlotContent> redrawn =
                    logic_.ChooseNormalData(picture, static_cast<QWidget*>(window)))
                window->SetContent(std::move(*redrawn));
        });
    }
    plotWindow_->show();
}

}  // namespace app
