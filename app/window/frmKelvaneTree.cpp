// The tree of the open file's groups, parameters and labels, and its clicks.
#include <QLineEdit>
#include <QTreeWidget>

#include "app/window/frmKelvane.h"
#include "platform/qt/TreeOps.h"
#include "text/Strings.h"

namespace app {

namespace {

// The strings of a character parameter in listing order: the first index
// outermost, the last changing fastest.
std::vector<std::string> ListingOrder(const c3d::ParamRecord& r) {
    std::vector<std::string> strings;
    r.ForEachInListingOrder(6, r.CharValues.size(), [&](const std::array<int, 7>&, std::size_t flat) {
        strings.push_back(r.CharValues[flat]);
    });
    return strings;
}

}  // namespace

void frmKelvane::FillTree() {
    // One walk keeps what the tree shows of each record; the nesting below
    // gives the same order as a walk per group.
    struct TreeRecord {
        uint8_t kind;
        uint8_t group;
        std::string name;
        std::vector<std::string> labels;  // the strings of a character LABELS parameter
    };
    std::vector<TreeRecord> records;
    trial_.WalkParamSection(true, [&](const c3d::ParamRecord& r, int32_t) {
        TreeRecord entry{r.Kind, r.GroupNumber, r.Name, {}};
        if (r.Kind == c3d::kKindParameter && r.DataType == c3d::kTypeChar && text::Upper(r.Name) == "LABELS")
            entry.labels = ListingOrder(r);
        records.push_back(std::move(entry));
        return true;
    });
    for (const TreeRecord& group : records) {
        if (group.kind != c3d::kKindGroup) continue;
        QTreeWidgetItem* groupNode = platform::qt::AddTopNode(*tre, group.name);
        const std::string groupKey = text::Upper(group.name);
        const bool labelGroup = groupKey == "POINT" || groupKey == "ANALOG";
        for (const TreeRecord& param : records) {
            if (param.kind != c3d::kKindParameter || param.group != group.group) continue;
            QTreeWidgetItem* paramNode = platform::qt::AddChildNode(*groupNode, param.name);
            if (!labelGroup) continue;
            for (const std::string& label : param.labels) platform::qt::AddChildNode(*paramNode, label);
        }
    }
}

NodeCommand frmKelvane::SelectNode() {
    const NodeChoice choice = ChooseForNode(platform::qt::NodePath(platform::qt::SelectedNode(*tre)));
    const std::pair<QLineEdit*, const std::optional<std::string>&> boxes[] = {
        {txtGroup, choice.group},
        {txtParam, choice.param},
        {txtPointLabel, choice.pointLabel},
        {txtAnalogLabel, choice.analogLabel},
    };
    for (const auto& [box, text] : boxes)
        if (text) box->setText(QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    return choice.command;
}

void frmKelvane::tre_Click() { SelectNode(); }

void frmKelvane::tre_DblClick() {
    switch (SelectNode()) {
        case NodeCommand::GroupAndAllParams: return cmdShowMatchingGroupAndAllParams_Click();
        case NodeCommand::GroupAndParam: return cmdShowMatchingGroupAndMatchingParam_Click();
        case NodeCommand::PointData: return cmdShowPointData_Click();
        case NodeCommand::AnalogData: return cmdShowAnalogData_Click();
        case NodeCommand::None: return;
    }
}

}  // namespace app
