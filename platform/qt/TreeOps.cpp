/*
 * Builds and reads trees of text nodes in Qt and turns mouse input on a tree into two callbacks.
 * The handlers rewrite an event as a plain left-button one before the base class sees it, so Qt's
 * own code still does the selecting. On an item that happens before the callback, so a callback
 * that asks SelectedNode gets the new selection. A double-click arrives as press, release,
 * double-click, release: the first release reports a click, and doubleClicked_ silences the
 * second.
 */
#include "platform/qt/TreeOps.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

namespace platform::qt {

namespace {
// One style for every tree, owned by the application: a widget does not own
// the style it is given and may still use it while it is being destroyed.
QStyle* LineStyle() {
    // Becomes null when the application deletes the style, so a later call makes a new one instead
    // of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create("Windows");
        if (style) style->setParent(qApp);
    }
    return style;
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The same mouse event as a plain left-button one, without modifiers.
QMouseEvent PlainLeft(const QMouseEvent& event) {
    // The buttons argument is the state after the event: a release no longer counts the left
    // button as held.
    return QMouseEvent(event.type(), event.position(), event.scenePosition(), event.globalPosition(), Qt::LeftButton,
                       event.type() == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier,
                       event.pointingDevice());
}
}  // namespace

BrowseTree::BrowseTree(QWidget* parent, std::function<void()> onClick, std::function<void()> onDoubleClick)
    : QTreeWidget(parent), onClick_(std::move(onClick)), onDoubleClick_(std::move(onDoubleClick)) {}

void BrowseTree::mousePressEvent(QMouseEvent* event) {
    // Clears a flag left over from a double-click whose release never arrived.
    doubleClicked_ = false;
    if (!itemAt(event->position().toPoint())) return;  // blank space keeps the selection
    QMouseEvent plain = PlainLeft(*event);
    QTreeWidget::mousePressEvent(&plain);
}

void BrowseTree::mouseReleaseEvent(QMouseEvent* event) {
    QMouseEvent plain = PlainLeft(*event);
    QTreeWidget::mouseReleaseEvent(&plain);
    if (std::exchange(doubleClicked_, false)) return;
    onClick_();
}

void BrowseTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (itemAt(event->position().toPoint())) {
        QMouseEvent plain = PlainLeft(*event);
        QTreeWidget::mouseDoubleClickEvent(&plain);
    }
    // Set before the callback, which may run an event loop that delivers the release. Blank space
    // gets here too.
    doubleClicked_ = true;
    onDoubleClick_();
}

void SetUpTree(QTreeWidget& tree) {
    tree.setHeaderHidden(true);
    tree.setColumnCount(1);
    tree.setRootIsDecorated(true);
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    if (QStyle* lines = LineStyle()) tree.setStyle(lines);
}

QTreeWidgetItem* AddTopNode(QTreeWidget& tree, std::string_view text) {
    // The tree owns the node and appends it after its last top-level one.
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

std::vector<std::string> NodePath(const QTreeWidgetItem* node) {
    std::vector<std::string> path;
    // Climbs to the root, inserting in front: c under b under a gives a, b, c.
    for (; node; node = node->parent()) path.insert(path.begin(), NodeText(*node));
    return path;
}

int16_t NodeDepth(const QTreeWidgetItem& node) {
    int16_t depth = 0;
    for (const QTreeWidgetItem* at = node.parent(); at; at = at->parent()) ++depth;
    return depth;
}

}  // namespace platform::qt
