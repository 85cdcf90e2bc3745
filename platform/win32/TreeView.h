#pragma once
// The tree operations the Win32 window uses on a SysTreeView32: nodes carry
// only their text (8-bit, in the ANSI code page) and are told apart by their
// place in the tree.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// A tree with lines drawn from the root and buttons, one node selected at a
// time, the selection shown also without focus.
HWND CreateTreeView(HWND parent, int id, RECT place);

void ClearTree(HWND tree);
// Adds a node as the last child of parent (TVI_ROOT for the top level).
HTREEITEM AddNode(HWND tree, HTREEITEM parent, std::string_view text);

// The texts from the node's top-level ancestor down to it; empty for no node.
std::vector<std::string> NodePath(HWND tree, HTREEITEM node);
// The same for the selected node.
std::vector<std::string> SelectedPath(HWND tree);
// The node whose text or icon lies under the screen point; null for none.
HTREEITEM NodeAt(HWND tree, POINT screen);

}  // namespace platform::win32
