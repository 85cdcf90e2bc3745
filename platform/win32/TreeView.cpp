/*
 * Builds, reads and hit-tests a tree view control through its messages. The control itself holds
 * all the state; NodePath reads a node's texts back from it, and SelectedPath does so for the
 * selection.
 */
#include "platform/win32/TreeView.h"

#include <algorithm>

namespace platform::win32 {

namespace {
// Longer node texts are cut when read back.
constexpr int kMaxNodeText = 1024;
}  // namespace

HWND CreateTreeView(HWND parent, int id, RECT place) {
    return CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void ClearTree(HWND tree) { TreeView_DeleteAllItems(tree); }

HTREEITEM AddNode(HWND tree, HTREEITEM parent, std::string_view text) {
    // The copy supplies the terminating zero that a string_view may lack, and the control keeps
    // its own copy of the text.
    std::string bytes(text);
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = bytes.data();
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::vector<std::string> NodePath(HWND tree, HTREEITEM node) {
    std::vector<std::string> path;
    // Climbs from the node to the top level, so the texts come deepest first and are reversed at
    // the end.
    for (; node; node = TreeView_GetParent(tree, node)) {
        char text[kMaxNodeText] = {};
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = node;
        item.pszText = text;
        // The size includes the zero, leaving 1023 bytes of text.
        item.cchTextMax = kMaxNodeText;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        path.emplace_back(text);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<std::string> SelectedPath(HWND tree) { return NodePath(tree, TreeView_GetSelection(tree)); }

HTREEITEM NodeAt(HWND tree, POINT screen) {
    TVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(tree, &hit.pt);
    // A hit on the button, the indent or beside the text also names an item, but counts as none
    // here.
    if (TreeView_HitTest(tree, &hit) && (hit.flags & TVHT_ONITEM)) return hit.hItem;
    return nullptr;
}

}  // namespace platform::win32
