#include "platform/qt/TreeOps.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

namespace platform::qt {

namespace {
// One style for every tree, owned by the application: a widget does not own
// the style it is given and may still use it while it is being destroyed.
QStyle* LineStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create("Windows");
        if (style) style->setParent(qApp);
    }
    return style;
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

void SetUpTree(QTreeWidget& tree) {
    tree.setHeaderHidden(true);
    tree.setColumnCount(1);
    tree.setRootIsDecorated(true);
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    if (QStyle* lines = LineStyle()) tree.setStyle(lines);
}

QTreeWidgetItem* AddTopNode(QTreeWidget& tree, std::string_view text) {
    return new QTreeWidgetItem(&tree, QStringList{Latin1(text)});
}

QTreeWidgetItem* AddChildNode(QTreeWidgetItem& parent, std::string_view text) {
    return new QTreeWidgetItem(&parent, QStringList{Latin1(text)});
}

QTreeWidgetItem* SelectedNode(const QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

std::string NodeText(const QTreeWidgetItem& node) { return node.text(0).toLatin1().toStdString(); }

int16_t NodeDepth(const QTreeWidgetItem& node) {
    int16_t depth = 0;
    for (const QTreeWidgetItem* at = node.parent(); at; at = at->parent()) ++depth;
    return depth;
}

}  // namespace platform::qt
