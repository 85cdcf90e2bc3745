// The tree drawn from the parameter outline.
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"

namespace app {

// Builds three levels: group, parameter and label. Nodes are added to what the tree already holds,
// so the tree must be empty beforehand if it is to show this outline alone.
void frmKelvane::FillTree(const ParamOutline& outline) {
    for (const OutlineGroup& group : outline) {
        QTreeWidgetItem* groupNode = platform::qt::AddTopNode(*tre, group.Record.Name);
        for (const OutlineParameter& parameter : group.Parameters) {
            QTreeWidgetItem* paramNode = platform::qt::AddChildNode(*groupNode, parameter.Name);
            for (const std::string& label : parameter.Labels) platform::qt::AddChildNode(*paramNode, label);
        }
    }
}

}  // namespace app
