#pragma once
// The tree operations the window uses: nodes carry only their text (8-bit,
// shown as Latin-1) and are told apart by their place in the tree.
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::qt {

// A tree whose click handlers run wherever it is clicked and act on the
// selected node: a click on blank space keeps the selection, Ctrl does not
// deselect, and a right-click selects like a left one. The release after a
// double-click is no click of its own.
class BrowseTree final : public QTreeWidget {
  public:
    BrowseTree(QWidget* parent, std::function<void()> onClick, std::function<void()> onDoubleClick);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::function<void()> onClick_;
    std::function<void()> onDoubleClick_;
    bool doubleClicked_ = false;
};

// No header, lines drawn from the root (the Windows style draws lines, the
// default style arrows), one node selected at a time.
void SetUpTree(QTreeWidget& tree);

QTreeWidgetItem* AddTopNode(QTreeWidget& tree, std::string_view text);
QTreeWidgetItem* AddChildNode(QTreeWidgetItem& parent, std::string_view text);

// The selected node, or nullptr when none is selected.
QTreeWidgetItem* SelectedNode(const QTreeWidget& tree);
std::string NodeText(const QTreeWidgetItem& node);
// The texts of the node's ancestors and its own, top level first; empty for
// no node.
std::vector<std::string> NodePath(const QTreeWidgetItem* node);
// Number of ancestors: 0 for a top-level node.
int16_t NodeDepth(const QTreeWidgetItem& node);

}  // namespace platform::qt
