// The tree's menu and the plot window: what each node offers, the window it
// opens, its zoom and pan, its saved picture, and its choice of normal data;
// the EVENT group's rules.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "app/window/EventMenu.h"
#include "app/window/PlotMenu.h"
#include "app/window/StartupSettings.h"
#include "clinic/NormalData.h"
#include "dialogs/qt/OpenFileDialog.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {

namespace {

using Path = std::vector<std::string>;

// Reduces the menu to its captions in order, so a comparison catches a missing, extra or misplaced
// entry at once; the requests behind the entries need a check of their own.
std::vector<std::string> Captions(const Path& path) {
    std::vector<std::string> captions;
    for (const app::PlotMenuEntry& e : app::PlotMenuFor(path)) captions.push_back(e.Caption);
    return captions;
}

TEST(PlotMenu, EachNodeOffersItsPictures) {
    const std::vector<std::string> both = {"Plot over time", "Plot normalized per stride"};
    // The group name in lower case has to match too, as does the list name in the next case.
    EXPECT_EQ(Captions({"point", "LABELS", "LKneeAngles"}), both);
    EXPECT_EQ(Captions({"ANALOG", "labels", "EMG1"}), std::vector<std::string>{"Plot over time"});
    EXPECT_EQ(Captions({"POINT"}), std::vector<std::string>{"Gait report"});
    // A node without pictures gives an empty menu: the LABELS list itself, and a label that sits
    // under another parameter.
    EXPECT_TRUE(Captions({"POINT", "LABELS"}).empty());
    EXPECT_TRUE(Captions({"POINT", "ANGLES", "LKneeAngles"}).empty());
    // Entry 1 is the normalized plot, whose request must carry the last element of the path as its
    // label.
    EXPECT_EQ(app::PlotMenuFor({"POINT", "LABELS", "LTOE"})[1].Request.Label, "LTOE");
}

TEST(PlotMenu, SettingNamesTheLabelAndTheKind) {
    // An empty setting gives no request at all, so a caller has to test the optional before using
    // it.
    EXPECT_FALSE(app::PlotSetting(""));
    EXPECT_EQ(app::PlotSetting("LKneeAngles")->Kind, plot::PlotKind::OverTime);
    // The part after the colon picks the kind and is cut off the label; without a colon the plot
    // is over time.
    const std::optional<plot::PlotRequest> normalized = app::PlotSetting("LKneeAngles:Normalized");
    EXPECT_EQ(normalized->Kind, plot::PlotKind::Normalized);
    EXPECT_EQ(normalized->Label, "LKneeAngles");
    // The folder name holds a dot on purpose: the suffix goes before the extension of the last
    // path component only, and a name without an extension gets .png.
    EXPECT_EQ(app::PlotScreenshotPath("/tmp/a.b/shot.png"), "/tmp/a.b/shot-plot.png");
    EXPECT_EQ(app::PlotScreenshotPath("/tmp/a.b/shot"), "/tmp/a.b/shot-plot.png");
}

class WindowPlot : public WindowTest {};

TEST_F(WindowPlot, OpensZoomsPansAndSavesWithoutTouchingTheMainWindow) {
    const std::string path = WriteTrial("known.c3d", testsupport::KnownCurveTrial().Build());
    app::frmKelvane& window = Start({path});
    // Taken before any plot opens, as the last check compares against it.
    const QSize mainSize = window.size();
    window.OpenPlot({plot::PlotKind::OverTime, "LKneeAngles"});
    plot::PlotWindow* shown = window.PlotWindowShown();
    ASSERT_NE(shown, nullptr);
    // Saving proposes the picture's own name beside the trial.
    EXPECT_EQ(shown->SaveName().toStdString(),
              (std::filesystem::path(path).parent_path() / "known-LKneeAngles.png").string());
    shown->show();
    QCoreApplication::processEvents();
    shown->grab();  // paints, so the canvas knows its panels
    plot::PlotCanvas& canvas = shown->Canvas();
    // An empty view stands for the whole trial; a zoomed one holds its low end and its span.
    EXPECT_FALSE(canvas.View());

    const double middle = canvas.width() / 2.0;
    // A factor of 0.5 halves the visible span, here from 2.99 to 1.495, which the tolerance of
    // 0.01 covers.
    canvas.ZoomAt(middle, 0.5);
    ASSERT_TRUE(canvas.View());
    EXPECT_NEAR(canvas.View()->Span(), 2.99 / 2, 0.01);
    shown->grab();
    const double low = canvas.View()->Low;
    canvas.PanBy(-100);  // dragged to the left: later times come in
    EXPECT_GT(canvas.View()->Low, low);
    canvas.PanBy(1e6);  // never past the start of the trial
    EXPECT_DOUBLE_EQ(canvas.View()->Low, 0.0);
    canvas.ZoomAt(middle, 100);  // zoomed out fully: the whole trial again
    // The factor of 100 asks for far more than 2.99, so the view is dropped instead of being kept
    // at full range.
    EXPECT_FALSE(canvas.View());

    const std::string picture = (Files().Path() / "knee.svg").string();
    std::string reason;
    EXPECT_TRUE(shown->SaveTo(picture, &reason)) << reason;
    // The extension of the file name picks the format: an .svg name has to give XML text, not a
    // bitmap.
    EXPECT_EQ(testsupport::ReadFileBytes(picture).substr(0, 5), "<?xml");

    // A second picture replaces the first; the main window keeps its size.
    window.OpenPlot({plot::PlotKind::Report, ""});
    QCoreApplication::processEvents();
    // The old window is compared by address only; it may be gone by now, so nothing may be read
    // through this pointer.
    EXPECT_NE(window.PlotWindowShown(), shown);
    EXPECT_EQ(window.size(), mainSize);
}

// Right-clicks widget at `at` and answers the menu that opens: its lines ("-" for
// a separator, " [x]" after a checked one), after triggering line `chosen`
// (counted from the end when negative).
QStringList AnswerContextMenu(QWidget& widget, QPoint at, int chosen) {
    QStringList offered;
    // The menu is expected to run its own event loop inside the emit below, so the answer has to
    // come from a timer firing in that loop. The lambda fills the list by reference before the
    // emit returns.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup is up yet: the timer simply tries again 5 ms later.
        if (!menu) return;
        // Stopped before the trigger, because the chosen action may run events of its own and the
        // timer would then answer a second time.
        answer.stop();
        const QList<QAction*> actions = menu->actions();
        // The lines are read before the trigger, so the check marks show the state the menu
        // offered and not the one the choice leaves.
        for (QAction* action : actions)
            offered << (action->isSeparator() ? "-" : action->text() + (action->isChecked() ? " [x]" : ""));
        // Separators count as lines. With two entries, -1 becomes 2 - 1 = 1, the last one.
        actions[chosen < 0 ? actions.size() + chosen : chosen]->trigger();
        // Triggering an action from code does not close the popup, and its event loop runs until
        // it is closed.
        menu->close();
    });
    answer.start();
    emit widget.customContextMenuRequested(at);
    return offered;
}

TEST_F(WindowPlot, RightClickOnAPointLabelOffersItsPicturesAndOpensTheChosenOne) {
    const std::string path = WriteTrial("known.c3d", testsupport::KnownCurveTrial().Build());
    app::frmKelvane& window = Start({path});
    auto& tree = Control<QTreeWidget>("tre");
    // A node under a collapsed parent has an empty rectangle, so its centre would not lie on the
    // row.
    tree.expandAll();
    const QList<QTreeWidgetItem*> found = tree.findItems("LKneeAngles", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(AnswerContextMenu(tree, tree.visualItemRect(found.first()).center(), -1),
              (QStringList{"Plot over time", "Plot normalized per stride"}));
    plot::PlotWindow* shown = window.PlotWindowShown();
    ASSERT_NE(shown, nullptr);
    // The canvas content is a variant; get_if gives null for another kind of picture, which fails
    // the test instead of throwing.
    const auto* curves = std::get_if<plot::NormalizedModel>(&shown->Canvas().Content());
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->Sides.size(), 2u);

    // The cursor over the first panel reads % cycle and value.
    shown->show();
    shown->grab();
    plot::PlotCanvas& canvas = shown->Canvas();
    // A sixth of the width is the middle of the leftmost third, 150 on a canvas 900 wide, and has
    // to lie within the first panel.
    const QPointF inside(canvas.width() / 6.0, canvas.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, inside, canvas.mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
    const QString readOut = shown->findChild<QLabel*>("plotReadOut")->text();
    EXPECT_TRUE(readOut.contains("% cycle")) << readOut.toStdString();
}

// The page buttons the plot window shows.
int PageButtonsShown(plot::PlotWindow& shown) {
    int count = 0;
    // Asks whether the button itself was hidden; isVisible would also be false for as long as the
    // window is not on screen.
    for (QPushButton* button : shown.findChildren<QPushButton*>())
        count += button->text().endsWith("page") && !button->isHidden() ? 1 : 0;
    return count;
}

TEST_F(WindowPlot, RightClickOnAPictureChoosesNormalDataAndTheSameWindowDrawsThemAsDoTheNextOnes) {
    const std::string path = WriteTrial("known.c3d", testsupport::KnownCurveTrial().Build());
    clinic::MeanAndSd knee;
    knee.Mean.fill(20.0f);
    knee.Sd.fill(5.0f);
    const std::string norms = Files().Write("norms.csv", clinic::NormsCsv({{"KneeAngles", 1, knee, 30, 10}}));
    dialogs::OpenFileRequest asked;
    // Stands in for the file dialog and records the request. It captures by reference, so the
    // request and the path must outlive every menu choice that can call it.
    dialogs::SetOpenFileChooser([&](const dialogs::OpenFileRequest& request) {
        asked = request;
        return std::optional<std::string>(norms);
    });
    app::frmKelvane& window = Start({path});
    window.OpenPlot({plot::PlotKind::OverTime, "LKneeAngles"});
    EXPECT_NE(window.PlotWindowShown()->Canvas().contextMenuPolicy(), Qt::CustomContextMenu)
        << "a plot over time draws no normal data";

    // The report of a trial without kinetics: one page, then the profile page and the buttons to reach it.
    window.OpenPlot({plot::PlotKind::Report, ""});
    plot::PlotWindow* shown = window.PlotWindowShown();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(plot::PageCount(shown->Canvas().Content()), 1);
    EXPECT_EQ(PageButtonsShown(*shown), 0);
    // Choosing the only entry calls the chooser above, which hands back the norms file without a
    // dialog.
    EXPECT_EQ(AnswerContextMenu(shown->Canvas(), shown->Canvas().rect().center(), 0), QStringList{"Normal data..."});
    EXPECT_EQ(asked.owner, static_cast<QWidget*>(shown)) << "the dialog stands over the plot window";
    ASSERT_EQ(window.PlotWindowShown(), shown) << "the same window draws them";
    EXPECT_TRUE(std::get<plot::ReportModel>(shown->Canvas().Content()).Profile);
    EXPECT_EQ(plot::PageCount(shown->Canvas().Content()), 2);
    EXPECT_EQ(PageButtonsShown(*shown), 2);

    // The picture per stride opened next takes them at once.
    window.OpenPlot({plot::PlotKind::Normalized, "LKneeAngles"});
    const std::optional<plot::NormBand>& band =
        std::get<plot::NormalizedModel>(window.PlotWindowShown()->Canvas().Content()).Band;
    ASSERT_TRUE(band);
    // The norms are filed without the side letter, so LKneeAngles has to find the entry
    // KneeAngles; the 30 strides show that it is the one written above.
    EXPECT_EQ(band->Label, "KneeAngles");
    EXPECT_EQ(band->Strides, 30);
}

TEST_F(WindowPlot, RightClickOnTheEventGroupOffersTheRulesTheChosenOneCheckedAndRereadsTheEvents) {
    app::frmKelvane& window = Start({WriteTrial("short.c3d", testsupport::ShortNamesWalk().Build())});
    auto& tree = Control<QTreeWidget>("tre");
    const QList<QTreeWidgetItem*> found = tree.findItems("EVENT", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    const QStringList offered = AnswerContextMenu(tree, tree.visualItemRect(found.first()).center(), 3);
    QStringList expected{"Gait report", "-"};
    // Built with the group's own rule as the current one, since the menu was read before the
    // choice took effect; the check mark therefore sits on the old rule.
    for (const app::EventMenuEntry& rule : app::EventMenuFor({"EVENT"}, c3d::EventMethod::EventGroup))
        expected << QString::fromStdString(rule.Caption) + (rule.Chosen ? " [x]" : "");
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(window.Logic().ChosenEvents(), c3d::EventMethod::AnyWriter);
    // Only the start of the pane is compared. It proves that the events were read again under the
    // new rule, with all 7 records recognised.
    EXPECT_TRUE(PaneText().starts_with("Events by the writers' conventions: 7 of 7 records (short names 7)\r\n"))
        << PaneText().substr(0, 80);
}

}  // namespace

}  // namespace windowtest
