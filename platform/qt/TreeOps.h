#pragma once
// The tree operations the window uses: nodes carry only their text (8-bit,
// shown as Latin-1) and are told apart by their place in the tree.
#include <cstdint>
#include <string>
#include <string_view>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform::qt {

// No header, lines drawn from the root (the Windows style draws lines, the
// default style arrows), one node selected at a time.
void SetUpTree(QTreeWidget& tree);

QTreeWidgetItem* AddTopNode(QTreeWidget& tree, std::string_view text);
QTreeWidgetItem* AddChildNode(QTreeWidgetItem& parent, std::string_view text);

// The selected node, or nullptr when none is selected.
QTreeWidgetItem* SelectedNode(const QTreeWidget& tree);
std::string NodeText(const QTreeWidgetItem& node);
// Number of ancestors: 0 for a top-level node.
int16_t NodeDepth(const QTreeWidgetItem& node);

}  // namespace platform::qt
