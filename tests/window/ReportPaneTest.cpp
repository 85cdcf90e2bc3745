// The output pane: the bytes kept exactly, lines as shown, selection and
// copying.
#include "platform/qt/ReportPane.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

namespace {

using platform::qt::ReportPane;

// Collects the lines as the pane counts them. A text that ends in a line break has an empty line
// after it, and an empty pane has one empty line.
std::vector<std::string> Lines(const ReportPane& pane) {
    std::vector<std::string> lines;
    for (int i = 0; i < pane.LineCount(); ++i) lines.emplace_back(pane.Line(i));
    return lines;
}

TEST(ReportPane, AppendedPiecesKeepTheirBytesAndLines) {
    // The pieces may cut a line or even a CR LF pair: "a\r" and "\nb\n" and "\r\n" give a, b and
    // two empty lines, with no CR left on a. The case with a zero byte passes its length, 13 with
    // the line break and 11 without, because a plain literal would end at the zero.
    const struct {
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {{}, {""}},
        {{"one\r\n"}, {"one", ""}},
        {{"one\r\ntwo"}, {"one", "two"}},
        {{"Left  Foot Strike", "  007  00.06000\r\n", "next\r\n"}, {"Left  Foot Strike  007  00.06000", "next", ""}},
        {{"a\r", "\nb\n", "\r\n"}, {"a", "b", "", ""}},
        {{"\r\n\r\n"}, {"", "", ""}},
        {{std::string("nul\0inside\xE9\r\n", 13)}, {std::string("nul\0inside\xE9", 11), ""}},
    };
    for (const auto& c : cases) {
        ReportPane pane;
        // Old text is put in and cleared first, so leftovers of it would show in the bytes or the
        // lines.
        pane.Append("stale\r\n");
        pane.Clear();
        std::string all;
        for (const std::string& piece : c.pieces) {
            pane.Append(piece);
            all += piece;
        }
        EXPECT_EQ(pane.Text(), all);
        EXPECT_EQ(Lines(pane), c.lines);
    }
}

TEST(ReportPane, SelectionGivesTheBytesBetweenItsEnds) {
    ReportPane pane;
    pane.SetText("first line\r\nsecond\r\nthird\r\n");
    const struct {
        // The ends may come in either order. A column past the line's end counts as its end, so
        // {1, 99, 2, 0} selects just the line break. Lines outside the text go to its start or
        // end, so -5 to 99 selects everything.
        int anchorLine, anchorColumn, cursorLine, cursorColumn;
        std::string selected;
    } cases[] = {
        {0, 0, 0, 5, "first"},
        {0, 6, 1, 3, "line\r\nsec"},
        {1, 3, 0, 6, "line\r\nsec"},
        {0, 0, 2, 5, "first line\r\nsecond\r\nthird"},
        {1, 99, 2, 0, "\r\n"},
        {2, 2, 2, 2, ""},
        {-5, 0, 99, 99, "first line\r\nsecond\r\nthird\r\n"},
    };
    for (const auto& c : cases) {
        pane.Select(c.anchorLine, c.anchorColumn, c.cursorLine, c.cursorColumn);
        EXPECT_EQ(pane.SelectedText(), c.selected);
    }
}

TEST(ReportPane, KeysSelectAllAndCopy) {
    ReportPane pane;
    pane.resize(300, 200);
    pane.show();
    pane.SetText("Label: 'RHEE'\r\n  001  00.00000\r\n");
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Label: 'RHEE'\r\n  001  00.00000\r\n");
}

TEST(ReportPane, MouseDragSelectsWholeCells) {
    ReportPane pane;
    pane.resize(400, 200);
    pane.show();
    pane.SetText("0123456789\r\nabcdefghij\r\n");
    const int cell = pane.fontMetrics().horizontalAdvance('M');
    const int line = pane.fontMetrics().lineSpacing();
    // A scroll area gets its mouse events through the viewport, so they are sent there and not to
    // the pane.
    QWidget* view = pane.viewport();
    // The margin is a few pixels; columns 2 and 5 of line 0, then column 3 of line 1.
    const auto at = [&](int column, int row) { return QPoint(4 + column * cell, row * line + line / 2); };
    QTest::mousePress(view, Qt::LeftButton, {}, at(2, 0));
    QTest::mouseMove(view, at(5, 0));
    // QTest::mouseMove has no parameter for a held button, so this event is built by hand with the
    // left button down, as in a real drag.
    QMouseEvent drag(QEvent::MouseMove, at(5, 0), view->mapToGlobal(at(5, 0)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(5, 0));
    // The selection runs between cell edges: from column 2 up to, but not including, column 5.
    EXPECT_EQ(pane.SelectedText(), "234");
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(3, 1));
    EXPECT_EQ(pane.SelectedText(), "23456789\r\nabc");
}

TEST(ReportPane, ScrollsOverLongReports) {
    ReportPane pane;
    pane.resize(300, 200);
    pane.show();
    std::string report;
    for (int i = 0; i < 1000; ++i) report += "row " + std::to_string(i) + std::string(200, '.') + "\r\n";
    pane.Append(report);
    QCoreApplication::processEvents();
    const int visible = pane.viewport()->height() / pane.fontMetrics().lineSpacing();
    // The vertical bar counts lines, not pixels. The 1000 rows and the empty line after them make
    // 1001, less the whole lines that fit.
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), pane.LineCount() - visible);
    EXPECT_GT(pane.horizontalScrollBar()->maximum(), 0);
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    // Grabbing makes the pane paint itself while scrolled to the very end.
    EXPECT_FALSE(pane.grab().isNull());
    pane.SetText("short");
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0) << "a new text starts at its top";
}

}  // namespace
