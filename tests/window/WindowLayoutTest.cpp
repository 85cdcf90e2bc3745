// The window's controls at their design places, its look, and how the pane
// and the tree follow the window's size.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <cmath>
#include <map>

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// One row places one control: a name to look it up by and a rectangle in twips, 1440 to the inch.
// Place turns the rectangle into pixels at the window's own resolution.
struct Design {
    const char* name;
    int left, top, width, height;  // twips
};

// The pane "txt" has to stay the last row: PaneAndTreeFollowTheWindow takes the pane's place from
// the end of this table.
const Design kControls[] = {
    {"Label1_6", 60, 0, 3255, 435},
    {"tre", 60, 480, 3375, 10995},
    {"cmdOpen", 3480, 60, 3195, 375},
    {"chkOut", 3480, 480, 3195, 495},
    {"cmdShowHeaderInfo", 3480, 1020, 3195, 375},
    {"cmdShowParameterHeader", 3480, 1440, 3195, 375},
    {"cmdShowAllGroupsAndAllParams", 3480, 1860, 3195, 375},
    {"cmdShowAllGroups", 3480, 2280, 3195, 375},
    {"Label1_0", 3480, 2940, 915, 255},
    {"txtGroup", 4440, 2880, 2235, 315},
    {"Label1_1", 3480, 3300, 915, 255},
    {"txtParam", 4440, 3240, 2235, 315},
    {"cmdShowMatchingGroupAndAllParams", 3480, 3600, 3195, 375},
    {"cmdShowMatchingGroupAndMatchingParam", 3480, 4020, 3195, 375},
    {"cmdShowStrikeOffEvents", 3480, 4620, 3195, 375},
    {"cmdShowSingleValueStrikeOffMeasures", 3480, 5040, 3195, 615},
    {"cmdShowPointLabels", 3480, 5700, 3195, 375},
    {"Label1_4", 3420, 6360, 915, 255},
    {"txtPointLabel", 4380, 6300, 2295, 315},
    {"cmdShowPointData", 3480, 6720, 3195, 375},
    {"cmdShowPointDataWithEvents", 3480, 7140, 3195, 555},
    {"cmdShowNormalized", 3480, 7740, 3195, 555},
    {"Label1_5", 3420, 8580, 915, 255},
    {"txtAnalogLabel", 4380, 8520, 2295, 315},
    {"cmdShowAnalogData", 3480, 8940, 3195, 375},
    {"cmdShowAnalogDataWithEvents", 3480, 9360, 3195, 555},
    {"cmdWriteGcdFiles", 3480, 10140, 3195, 375},
    {"Label2", 3480, 10560, 3195, 495},
    {"cmdExit", 3480, 11100, 3195, 375},
    {"txt", 6720, 60, 7575, 11415},
};

class WindowLayout : public WindowTest {
  protected:
    // Rounds to the nearest pixel. At 96 dpi a pixel is 15 twips, so Label1_6 with 3255 by 435
    // twips becomes 217 by 29 pixels.
    int Px(int twips) { return static_cast<int>(std::lround(twips * Window().logicalDpiX() / 1440.0)); }
    // Position and size are rounded separately, so the right edge is the rounded left plus the
    // rounded width, not the rounded sum of the two.
    QRect Place(const Design& d) { return {Px(d.left), Px(d.top), Px(d.width), Px(d.height)}; }
    // Layout work that waits in the event queue is done before this returns, so the caller can
    // read sizes at once. A failed ASSERT leaves this helper but not the test that called it.
    void ResizeTo(int width, int height) {
        Window().resize(width, height);
        QCoreApplication::processEvents();
        ASSERT_EQ(Window().size(), QSize(width, height));
    }
};

TEST_F(WindowLayout, ControlsStandAtTheirDesignPlaces) {
    Start();
    // The pane ends at 6720 + 7575 = 14295 across and 60 + 11415 = 11475 down, which leaves a
    // margin of 60 twips at the right and the bottom.
    EXPECT_EQ(Window().size(), QSize(Px(14355), Px(11535)));
    for (const Design& d : kControls) EXPECT_EQ(Control<QWidget>(d.name).geometry(), Place(d)) << d.name;
    // QRect::right() is left + width - 1 on both sides of the comparison. At 96 dpi cmdOpen ends
    // at 232 + 213 - 1 = 444 and txtGroup at 296 + 149 - 1 = 444.
    const int columnEnd = Control<QWidget>("cmdOpen").geometry().right();
    for (const char* box : {"txtGroup", "txtParam", "txtPointLabel", "txtAnalogLabel"})
        EXPECT_LE(Control<QWidget>(box).geometry().right(), columnEnd) << box << " ends inside the button column";
}

TEST_F(WindowLayout, CaptionsAreTheDesignsAndFitTheirControls) {
    Start();
    // Button texts are compared in Qt's raw form, where "&&" stands for one ampersand on the
    // screen.
    const std::pair<const char*, const char*> captions[] = {
        {"cmdOpen", "Open C3D"},
        {"chkOut", "Also write output to file on your desktop (Kelvane_Output.txt)"},
        {"cmdShowAllGroupsAndAllParams", "Show All Groups && All Params"},
        {"cmdShowMatchingGroupAndMatchingParam", "Show Matching Group && Matching Param"},
        {"cmdShowSingleValueStrikeOffMeasures", "Show Single Value Gait Measures for Valid Strike/Off Stride Events"},
        {"cmdShowNormalized", "Show Normalized (cubic spline, 51 points) Data for Label && Stride Events"},
        {"cmdShowAnalogDataWithEvents", "Show Analog Data for Matching Label and Tag the Valid Stride Events"},
        {"cmdExit", "Exit"},
    };
    for (const auto& [name, caption] : captions) {
        auto& button = Control<QAbstractButton>(name);
        // A caption may be broken into lines at any blank; with the breaks turned back into
        // blanks, the words alone are compared.
        EXPECT_EQ(button.text().replace('\n', ' ').toStdString(), caption) << name;
        // horizontalAdvance measures a string as it stands, with both characters of "&&", so the
        // widths are taken from the shown form and not from the raw text.
        const QStringList lines = testsupport::ShownCaption(button.text()).split('\n');
        for (const QString& line : lines)
            EXPECT_LE(button.fontMetrics().horizontalAdvance(line), button.width()) << name;
        // The lines must also fit one above the other: at 96 dpi chkOut is 33 pixels high, so
        // three lines would need a spacing of 11 or less.
        EXPECT_LE(lines.size() * button.fontMetrics().lineSpacing(), button.height()) << name;
    }
    const std::pair<const char*, const char*> labels[] = {
        {"Label1_6", "Groups, Parameters, & Labels.\nClick to select, double-click to show data."},
        {"Label1_0", "Group name"},
        {"Label1_1", "Param name"},
        {"Label1_4", "Point label"},
        {"Label1_5", "Analog label"},
    };
    // Unlike the buttons, labels are compared with their line breaks. A QLabel without a buddy
    // shows a single ampersand as it is, so none is doubled here.
    for (const auto& [name, caption] : labels) {
        auto& label = Control<QLabel>(name);
        EXPECT_EQ(label.text().toStdString(), caption);
        for (const QString& line : label.text().split('\n'))
            EXPECT_LE(label.fontMetrics().horizontalAdvance(line), label.width()) << name;
    }
    EXPECT_TRUE(Control<QLabel>("Label1_0").alignment() & Qt::AlignRight);
    auto& credit = Control<QLabel>("Label2");
    EXPECT_TRUE(credit.font().bold());
    EXPECT_TRUE(credit.alignment() & Qt::AlignHCenter);
    // With neither a break nor word wrap, the width of the whole text decides whether the credit
    // fits.
    EXPECT_FALSE(credit.text().contains('\n') || credit.wordWrap()) << "the credit is one line";
    EXPECT_LE(credit.fontMetrics().horizontalAdvance(credit.text()), credit.width());
}

TEST_F(WindowLayout, LinesPaneTreeAndStartingState) {
    Start();
    // The pairs run from top to bottom, while the indexes do not. The first pair spells out its
    // type so that the bare braces after it are taken as pairs too.
    for (const auto& [index, y] : {std::pair{3, 2760}, {0, 4500}, {4, 6180}, {1, 8400}, {2, 10020}}) {
        auto& line = Control<QFrame>(("Line1_" + std::to_string(index)).c_str());
        EXPECT_EQ(line.height(), 3);
        // In a line three pixels high the centre is the second row. For y 2760 at 96 dpi that is
        // row 184, with the line covering 183 to 185.
        EXPECT_EQ(line.geometry().center().y(), Px(y));
        EXPECT_EQ(line.x(), Px(3420));
        EXPECT_EQ(line.width(), Px(6720 - 3420));
        // Row 1 is that same middle row, sampled halfway along the line from what the widget
        // really paints.
        EXPECT_EQ(line.grab().toImage().pixelColor(line.width() / 2, 1), QColor(0, 128, 128));
    }
    const QFont pane = Control<QWidget>("txt").font();
    // Columns line up: every character the pane shows (printable Latin-1) is as wide as any other.
    const QFontMetrics metrics(pane);
    // Characters are grouped by width, so a fixed-pitch font leaves one entry. The map is sorted,
    // so a failure prints the narrowest and the widest.
    std::map<int, QString> byAdvance;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) byAdvance[metrics.horizontalAdvance(QChar(c))] += QChar(c);
    EXPECT_EQ(byAdvance.size(), 1u) << pane.family().toStdString() << ": widths " << byAdvance.begin()->first << ".."
                                    << byAdvance.rbegin()->first;
    EXPECT_TRUE(pane.bold());
    EXPECT_EQ(pane.pointSizeF(), 9);
    auto& tree = Control<QTreeWidget>("tre");
    EXPECT_TRUE(tree.rootIsDecorated());
    EXPECT_EQ(tree.style()->name(), "windows");
    EXPECT_EQ(Window().focusWidget(), &tree);
    EXPECT_TRUE(Control<QCheckBox>("chkOut").isChecked());
    EXPECT_EQ(Window().windowTitle(), "Kelvane");
    EXPECT_EQ(Window().OutputFileSpec(), OutputFile());
    // Centred across, at one third of the free height (the remainder dropped).
    const QRect screen = Window().screen()->geometry();
    // On a 1920 by 1080 screen at 96 dpi the 957 by 769 window stands at 963 / 2 = 481 and 311 / 3
    // = 103.
    EXPECT_EQ(Window().pos(), QPoint(screen.left() + (screen.width() - Window().width()) / 2,
                                     screen.top() + (screen.height() - Window().height()) / 3));
}

TEST_F(WindowLayout, PaneAndTreeFollowTheWindow) {
    Start();
    const QSize design = Window().size();
    QWidget& pane = Control<QWidget>("txt");
    QWidget& tree = Control<QWidget>("tre");
    QWidget& exit = Control<QWidget>("cmdExit");
    const QSize pane0 = pane.size();
    const QSize tree0 = tree.size();
    const QRect exit0 = exit.geometry();
    // The changes dw and dh count from the design size, not from the step before, so an error in
    // one step does not add up in the next.
    const struct {
        int dw, dh;
        int paneWidth, paneHeight, treeHeight;  // -1: the size before this step is kept
    } steps[] = {
        {200, 100, pane0.width() + 200, pane0.height() + 100, tree0.height() + 100},
        {-100, -50, pane0.width() - 100, pane0.height() - 50, tree0.height() - 50},
        // Too narrow for the pane: its width stays, its height follows.
        {-pane0.width() - 40, -80, -1, pane0.height() - 80, tree0.height() - 80},
        {0, 0, pane0.width(), pane0.height(), tree0.height()},
    };
    // The order matters: the third step keeps the width the second one left, and the last must
    // find the way back. At 96 dpi the pane's width goes 505, 705, 405, 405, 505.
    for (const auto& s : steps) {
        // Has to be read before the resize, since a kept width is compared with it.
        const QSize before = pane.size();
        ResizeTo(design.width() + s.dw, design.height() + s.dh);
        EXPECT_EQ(pane.width(), s.paneWidth < 0 ? before.width() : s.paneWidth) << s.dw;
        EXPECT_EQ(pane.height(), s.paneHeight) << s.dh;
        EXPECT_EQ(tree.height(), s.treeHeight);
        EXPECT_EQ(tree.width(), tree0.width());
        EXPECT_EQ(pane.pos(), Place(kControls[std::size(kControls) - 1]).topLeft());
        EXPECT_EQ(exit.geometry(), exit0) << "the command column keeps its place";
    }
}

}  // namespace
}  // namespace windowtest
