// The tree's picture menu and the plot window: what each node offers, the
// window it opens, its zoom and pan, and its saved picture.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "app/window/PlotMenu.h"
#include "app/window/StartupSettings.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {

namespace {

using Path = std::vector<std::string>;

std::vector<std::string> Captions(const Path& path) {
    std::vector<std::string> captions;
    for (const app::PlotMenuEntry& e : app::PlotMenuFor(path)) captions.push_back(e.Caption);
    return captions;
}

TEST(PlotMenu, EachNodeOffersItsPictures) {
    const std::vector<std::string> both = {"Plot over time", "Plot normalized per stride"};
    EXPECT_EQ(Captions({"point", "LABELS", "LKneeAngles"}), both);
    EXPECT_EQ(Captions({"ANALOG", "labels", "EMG1"}), std::vector<std::string>{"Plot over time"});
    EXPECT_EQ(Captions({"POINT"}), std::vector<std::string>{"Gait report"});
    EXPECT_TRUE(Captions({"POINT", "LABELS"}).empty());
    EXPECT_TRUE(Captions({"POINT", "ANGLES", "LKneeAngles"}).empty());
    EXPECT_EQ(app::PlotMenuFor({"POINT", "LABELS", "LTOE"})[1].Request.Label, "LTOE");
}

TEST(PlotMenu, SettingNamesTheLabelAndTheKind) {
    EXPECT_FALSE(app::PlotSetting(""));
    EXPECT_EQ(app::PlotSetting("LKneeAngles")->Kind, plot::PlotKind::OverTime);
    const std::optional<plot::PlotRequest> normalized = app::PlotSetting("LKneeAngles:Normalized");
    EXPECT_EQ(normalized->Kind, plot::PlotKind::Normalized);
    EXPECT_EQ(normalized->Label, "LKneeAngles");
    EXPECT_EQ(app::PlotScreenshotPath("/tmp/a.b/shot.png"), "/tmp/a.b/shot-plot.png");
    EXPECT_EQ(app::PlotScreenshotPath("/tmp/a.b/shot"), "/tmp/a.b/shot-plot.png");
}

class WindowPlot : public WindowTest {};

TEST_F(WindowPlot, OpensZoomsPansAndSavesWithoutTouchingTheMainWindow) {
    const std::string path = WriteTrial("known.c3d", testsupport::KnownCurveTrial().Build());
    app::frmKelvane& window = Start({path});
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
    EXPECT_FALSE(canvas.View());

    const double middle = canvas.width() / 2.0;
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
    EXPECT_FALSE(canvas.View());

    const std::string picture = (Files().Path() / "knee.svg").string();
    std::string reason;
    EXPECT_TRUE(shown->SaveTo(picture, &reason)) << reason;
    EXPECT_EQ(testsupport::ReadFileBytes(picture).substr(0, 5), "<?xml");

    // A second picture replaces the first; the main window keeps its size.
    window.OpenPlot({plot::PlotKind::Report, ""});
    QCoreApplication::processEvents();
    EXPECT_NE(window.PlotWindowShown(), shown);
    EXPECT_EQ(window.size(), mainSize);
}

TEST_F(WindowPlot, RightClickOnAPointLabelOffersItsPicturesAndOpensTheChosenOne) {
    const std::string path = WriteTrial("known.c3d", testsupport::KnownCurveTrial().Build());
    app::frmKelvane& window = Start({path});
    auto& tree = Control<QTreeWidget>("tre");
    tree.expandAll();
    const QList<QTreeWidgetItem*> found = tree.findItems("LKneeAngles", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    QStringList offered;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        answer.stop();
        for (QAction* action : menu->actions()) offered << action->text();
        menu->actions().last()->trigger();
        menu->close();
    });
    answer.start();
    emit tree.customContextMenuRequested(tree.visualItemRect(found.first()).center());
    EXPECT_EQ(offered, (QStringList{"Plot over time", "Plot normalized per stride"}));
    plot::PlotWindow* shown = window.PlotWindowShown();
    ASSERT_NE(shown, nullptr);
    const auto* curves = std::get_if<plot::NormalizedModel>(&shown->Canvas().Content());
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->Sides.size(), 2u);

    // The cursor over the first panel reads % cycle and value.
    shown->show();
    shown->grab();
    plot::PlotCanvas& canvas = shown->Canvas();
    const QPointF inside(canvas.width() / 6.0, canvas.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, inside, canvas.mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
    const QString readOut = shown->findChild<QLabel*>("plotReadOut")->text();
    EXPECT_TRUE(readOut.contains("% cycle")) << readOut.toStdString();
}

}  // namespace

}  // namespace windowtest
