// The tree of groups, parameters and labels: how it is filled, what a click
// copies into the boxes, and what a double-click runs.
#include <QTest>
#include <QTreeWidget>

#include "platform/qt/TreeOps.h"
#include "tests/support/Fixtures.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// A node and its children, one line each, indented by depth.
std::string Outline(const QTreeWidgetItem& node, int depth = 0) {
    // Two blanks for each level: a label at depth 2 is indented by four.
    std::string text = std::string(2 * depth, ' ') + platform::qt::NodeText(node) + "\n";
    for (int i = 0; i < node.childCount(); ++i) text += Outline(*node.child(i), depth + 1);
    return text;
}

// The outline the writer's groups give: each group, its parameters in the
// order added, and under POINT:LABELS and ANALOG:LABELS the label strings.
std::string ExpectedOutline(c3dwriter::C3dWriter& w, const std::vector<std::string>& groups,
                            const std::vector<std::string>& pointLabels, const std::vector<std::string>& analogLabels) {
    std::string text;
    for (const std::string& group : groups) {
        text += group + "\n";
        // Every name in the list has to be a group of the writer, since the result of the lookup
        // is used unchecked.
        for (const c3dwriter::Parameter& p : w.FindGroup(group)->parameters) {
            text += "  " + p.name + "\n";
            if (p.name != "LABELS") continue;
            // A LABELS parameter of any other group gets the empty list, and so no child lines.
            // The conditional yields a vector of its own, which the loop keeps alive until it
            // ends.
            for (const std::string& label : group == "POINT"    ? pointLabels
                                            : group == "ANALOG" ? analogLabels
                                                                : std::vector<std::string>{})
                text += "    " + label + "\n";
        }
    }
    return text;
}

// Helpers to read the tree as text, to reach a node by its position, and to click it in two ways:
// by calling the handler directly or with real mouse events.
class WindowTree : public WindowTest {
  protected:
    QTreeWidget& Tree() { return Control<QTreeWidget>("tre"); }
    std::string TreeOutline() {
        std::string text;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) text += Outline(*Tree().topLevelItem(i));
        return text;
    }
    // The node at the path of child indices from the top level.
    QTreeWidgetItem* Node(std::initializer_list<int> path) {
        // The path needs at least one index. The path 0, 3, 2 means the first group, its fourth
        // parameter and the third label of that; an index out of range gives null, which the next
        // step would use.
        QTreeWidgetItem* node = Tree().topLevelItem(*path.begin());
        for (auto it = path.begin() + 1; it != path.end(); ++it) node = node->child(*it);
        return node;
    }
    // Select the node, as a click on it does, and run tre_Click.
    void ClickNode(QTreeWidgetItem* node) {
        // Selecting from code sends no mouse click, so the handler is called by hand.
        Tree().setCurrentItem(node);
        Window().tre_Click();
    }
    // A real double-click on the node (press, double-click, release).
    void DoubleClickNode(QTreeWidgetItem* node) {
        // Every parent has to be open and the node scrolled into view, or its rectangle gives no
        // point inside the viewport.
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        Tree().scrollToItem(node);
        const QPoint at = Tree().visualItemRect(node).center();
        // The single click selects the node first, because the double-click acts on the selected
        // node.
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, at);
    }
};

// The analog trial with a group of its own holding a LABELS list.
c3dwriter::C3dWriter TreeTrial() {
    c3dwriter::C3dWriter w = testsupport::AnalogTrial();
    w.AddGroup("MODEL", "not a label group");
    // Has the name of a label list but lies in neither POINT nor ANALOG, so its strings must not
    // turn into nodes.
    w.AddStrings("MODEL", "LABELS", {"Not", "Labels"});
    w.AddReals("MODEL", "GAIN", {1.5f});
    return w;
}

TEST_F(WindowTree, FillTreeShowsGroupsParametersAndLabelLists) {
    c3dwriter::C3dWriter plain = TreeTrial();

    // A two-dimensional label list: the last index changes fastest in the
    // tree, the first in the file.
    c3dwriter::C3dWriter square = TreeTrial();
    square.RemoveParameter("ANALOG", "LABELS");
    // Type -1 is character data in C3D. The dimensions mean three characters a label in a grid of
    // 2 by 2, 12 bytes in all.
    c3dwriter::Parameter grid{"LABELS", -1, {3, 2, 2}, {}, "", false};
    // Copies three characters and leaves out the terminating zero. The file order A11, A21, A12,
    // A22 has to come out in the tree as A11, A12, A21, A22.
    for (const char* s : {"A11", "A21", "A12", "A22"}) grid.values.insert(grid.values.end(), s, s + 3);
    square.AddRaw("ANALOG", grid);

    // A label list that is not of character type gives no label nodes.
    c3dwriter::C3dWriter numbers = TreeTrial();
    numbers.RemoveParameter("ANALOG", "LABELS");
    numbers.AddInts("ANALOG", "LABELS", {1, 2});

    const std::vector<std::string> groups = {"POINT", "ANALOG", "MODEL"};
    const std::vector<std::string> points = {"LHEE", "RHEE", "LTOE"};
    struct {
        // A reference, so the three writers above have to outlive the table.
        c3dwriter::C3dWriter& writer;
        std::vector<std::string> analog;
    } cases[] = {
        {plain, {"EMG1", "EMG2", "EMG3", "EMG4"}},
        {square, {"A11", "A12", "A21", "A22"}},
        {numbers, {}},
    };
    for (auto& c : cases) {
        // Each round overwrites the same file and starts the window anew, so no node of the round
        // before may remain.
        const std::string file = WriteTrial("tree.c3d", c.writer.Build());
        Start({file});
        EXPECT_EQ(TreeOutline(), ExpectedOutline(c.writer, groups, points, c.analog));
        // The three nodes are POINT, its LABELS parameter and the label LTOE.
        EXPECT_EQ(platform::qt::NodeDepth(*Node({0})), 0);
        EXPECT_EQ(platform::qt::NodeDepth(*Node({0, 3})), 1);
        EXPECT_EQ(platform::qt::NodeDepth(*Node({0, 3, 2})), 2);
    }
}

TEST_F(WindowTree, ClickCopiesTheNodeIntoItsBoxes) {
    const std::string file = WriteTrial("tree.c3d", TreeTrial().Build());
    Start({file});
    // POINT holds USED, RATE, FRAMES, LABELS, SCALE; ANALOG holds LABELS, DESCRIPTIONS.
    const struct {
        // In the expected boxes, g, q, p and a mark those the click has to leave alone. A group
        // also empties the parameter box, while a label touches nothing but its own box.
        std::string name;
        std::initializer_list<int> path;
        std::string group, param, point, analog;
    } cases[] = {
        {"group", {1}, "ANALOG", "", "p", "a"},
        {"parameter", {0, 1}, "POINT", "RATE", "p", "a"},
        {"point label", {0, 3, 1}, "g", "q", "RHEE", "a"},
        {"analog label", {1, 0, 2}, "g", "q", "p", "EMG3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marker texts go in before every click, so an untouched box can be told from one that was
        // set or emptied.
        Type("txtGroup", "g");
        Type("txtParam", "q");
        Type("txtPointLabel", "p");
        Type("txtAnalogLabel", "a");
        ClickNode(Node(c.path));
        EXPECT_EQ(BoxText("txtGroup"), c.group);
        EXPECT_EQ(BoxText("txtParam"), c.param);
        EXPECT_EQ(BoxText("txtPointLabel"), c.point);
        EXPECT_EQ(BoxText("txtAnalogLabel"), c.analog);
    }
}

TEST_F(WindowTree, ClicksWithoutASelectedNodeDoNothing) {
    // No trial is open, so the tree is empty and both handlers have to cope with there being no
    // node.
    Start();
    Type("txtGroup", "g");
    Window().tre_Click();
    Window().tre_DblClick();
    EXPECT_EQ(BoxText("txtGroup"), "g");
    EXPECT_EQ(PaneText(), "");
}

TEST_F(WindowTree, ClicksActOnTheSelectedNodeWhereverTheTreeIsClicked) {
    const std::string file = WriteTrial("tree.c3d", TreeTrial().Build());
    Start({file});
    // Opened so that the RATE row has a rectangle to click.
    Node({0})->setExpanded(true);
    QWidget* area = Tree().viewport();
    const QPoint rate = Tree().visualItemRect(Node({0, 1})).center();
    const QPoint blank(5, area->height() - 5);
    // The spot near the lower edge counts as blank only if the rows end above it, so this is
    // checked first.
    ASSERT_EQ(Tree().itemAt(blank), nullptr);
    // Checks the two boxes and then puts the markers back, so the next click has to fill them
    // again to pass.
    const auto expectBoxes = [&](const std::string& group, const std::string& param) {
        EXPECT_EQ(BoxText("txtGroup"), group);
        EXPECT_EQ(BoxText("txtParam"), param);
        Type("txtGroup", "g");
        Type("txtParam", "q");
    };
    QTest::mouseClick(area, Qt::LeftButton, {}, rate);
    expectBoxes("POINT", "RATE");
    QTest::mouseClick(area, Qt::LeftButton, {}, blank);
    EXPECT_EQ(platform::qt::SelectedNode(Tree()), Node({0, 1})) << "blank space keeps the selection";
    expectBoxes("POINT", "RATE");
    // By default Qt takes a Ctrl-click on a selected row as a wish to deselect it.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, rate);
    EXPECT_EQ(platform::qt::SelectedNode(Tree()), Node({0, 1})) << "Ctrl does not deselect";
    expectBoxes("POINT", "RATE");
    QTest::mouseClick(area, Qt::RightButton, {}, Tree().visualItemRect(Node({1})).center());
    EXPECT_EQ(platform::qt::SelectedNode(Tree()), Node({1})) << "a right-click selects";
    expectBoxes("ANALOG", "");
    // A double-click on blank space runs the selected node's report.
    QTest::mouseDClick(area, Qt::LeftButton, {}, blank);
    // The helper left g in this box, so ANALOG proves that the double-click filled it again.
    EXPECT_EQ(BoxText("txtGroup"), "ANALOG");
    EXPECT_EQ(PaneText(), testsupport::RunCli({"group", file, "ANALOG"}).out);
}

TEST_F(WindowTree, DoubleClickRunsTheNodesReport) {
    const std::string file = WriteTrial("tree.c3d", TreeTrial().Build());
    Start({file});
    const struct {
        std::string name;
        std::initializer_list<int> path;
        // Each kind of node has its own command: a group, a parameter, a point label or an analog
        // label, with the names taken from the node and its parent.
        std::vector<std::string> cli;
    } cases[] = {
        {"group", {1}, {"group", file, "ANALOG"}},
        {"parameter", {2, 1}, {"param", file, "MODEL", "GAIN"}},
        {"point label", {0, 3, 2}, {"points", file, "LTOE"}},
        {"analog label", {1, 0, 1}, {"analog", file, "EMG2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleClickNode(Node(c.path));
        const testsupport::CliResult cli = testsupport::RunCli(c.cli);
        EXPECT_EQ(PaneText(), cli.out);
        // The output file has to hold this report alone, not those of the rounds before as well.
        EXPECT_EQ(Output(), cli.out);
    }
}

TEST_F(WindowTree, EightBitLabelsShowAsLatin1AndAreFoundAgain) {
    c3dwriter::C3dWriter w = testsupport::SmallTrial();
    // Removing the list and adding it again puts it last in the group, which is why its index is 4
    // below and not 3.
    w.RemoveParameter("POINT", "LABELS");
    // The byte E9 is an accented e in Latin-1, and standing alone at the end it is not valid
    // UTF-8.
    w.AddStrings("POINT", "LABELS", {"LHEE", "Kn\xE9", "LTOE"});
    const std::string file = WriteTrial("latin1.c3d", w.Build());
    Start({file});
    QTreeWidgetItem* label = Node({0, 4, 1});
    EXPECT_EQ(label->text(0), QString::fromUtf8("Kn\u00e9"));
    DoubleClickNode(label);
    EXPECT_EQ(BoxText("txtPointLabel"), "Kn\xE9");
    const testsupport::CliResult cli = testsupport::RunCli({"points", file, "Kn\xE9"});
    // Success is required, or two reports of a label not found would count as equal.
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(PaneText(), cli.out);
    // Typed text goes the same way: the box's text in Latin-1.
    Control<QLineEdit>("txtPointLabel").setText(QString::fromUtf8(" kN\u00e9 "));
    Click("cmdShowPointData");
    const testsupport::CliResult typed = testsupport::RunCli({"points", file, " kN\xE9 "});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(PaneText(), typed.out);
}

}  // namespace
}  // namespace windowtest
