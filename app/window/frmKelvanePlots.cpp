// The tree's picture menu and the plot window it opens.
#include <QMenu>
#include <QTreeWidget>

#include "app/reports/PlotRefusal.h"
#include "app/window/PlotMenu.h"
#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

namespace {

QString PlotTitle(const plot::PlotRequest& request, const std::string& path) {
    const QString file = QString::fromLocal8Bit(path.c_str()).section('/', -1);
    switch (request.Kind) {
        case plot::PlotKind::OverTime: return QString::fromLatin1(request.Label.c_str()) + " - " + file;
        case plot::PlotKind::Normalized: return QString::fromLatin1(request.Label.c_str()) + " per stride - " + file;
        case plot::PlotKind::Report: break;
    }
    return "Gait report - " + file;
}

}  // namespace

void frmKelvane::tre_ContextMenu(const QPoint& position) {
    if (!Logic().Trial().IsOpen()) return;
    const std::vector<PlotMenuEntry> entries = PlotMenuFor(platform::qt::NodePath(tre->itemAt(position)));
    if (entries.empty()) return;
    QMenu menu(this);
    for (const PlotMenuEntry& entry : entries)
        connect(menu.addAction(QString::fromStdString(entry.Caption)), &QAction::triggered, this,
                [this, request = entry.Request] { OpenPlot(request); });
    menu.exec(tre->viewport()->mapToGlobal(position));
}

void frmKelvane::OpenPlot(const plot::PlotRequest& request) {
    const c3d::modKelvane& trial = Logic().Trial();
    if (!Logic().CheckFileOpen()) return;
    if (const std::string refusal = PlotRefusal(trial, request); !refusal.empty()) {
        ShowMessage(refusal);
        return;
    }
    const std::string& path = trial.Trial().OpenC3dFileSpec;
    if (plotWindow_) plotWindow_->close();
    plotWindow_ = new plot::PlotWindow(plot::BuildPlot(trial, request, path), PlotTitle(request, path), this);
    plotWindow_->show();
}

}  // namespace app
