/*
 * Draws report text straight from text_, one byte to one character cell, so screen positions come
 * from plain arithmetic on the character width and the line height. The scroll bars hold the
 * view's position, the vertical one in lines and the horizontal one in pixels, and both painting
 * and mouse hits read them. Changes of text, size or font go through UpdateScrollBars, while
 * selection changes go into text_ and only ask for a repaint. The paint event then fetches the
 * lines in view and their selected spans from text_.
 */
#include "platform/qt/ReportPane.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace platform::qt {

namespace {

constexpr int kMarginPixels = 4;

// Control bytes have no glyph of the fixed width; they show as blanks.
QString Shown(std::string_view bytes) {
    // One byte gives one character and a control byte is replaced one for one, so a column is also
    // a byte index into its line.
    QString shown = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = QLatin1Char(' ');
    return shown;
}

// Whether every character the pane shows (printable Latin-1) takes the same
// advance, so that columns line up and a column is one character width.
bool ShowsEveryCharacterAlike(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('M'));
    // 0x7F to 0x9F are left out because Shown turns them into blanks before they are drawn.
    for (int c = 0x20; c <= 0xFF; ++c)
        if ((c < 0x7F || c >= 0xA0) && metrics.horizontalAdvance(QChar(c)) != width) return false;
    return true;
}

// The system's fixed font, judged by its characters' advances rather than by
// its fixed-pitch flag, which some fonts lack although they are (Qt 6.4 says
// so of Noto Sans Mono). Should its characters differ after all, the first
// family of the system's that holds them alike.
QFont FixedFont() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Bold is set before measuring, because a family's bold advances can differ from its regular
    // ones.
    fixed.setBold(true);
    if (ShowsEveryCharacterAlike(fixed)) return fixed;
    for (const QString& family : QFontDatabase::families()) {
        QFont candidate(family, fixed.pointSize());
        candidate.setBold(true);
        if (ShowsEveryCharacterAlike(candidate)) return candidate;
    }
    // No family passed the test: the system's font is used even though columns may not line up.
    return fixed;
}

}  // namespace

ReportPane::ReportPane(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(FixedFont());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The viewport is filled with the base colour before each paint event, so paintEvent draws no
    // background itself.
    viewport()->setAutoFillBackground(true);
    UpdateScrollBars();
}

void ReportPane::SetText(std::string_view bytes) {
    text_.SetText(bytes);
    // The ranges must fit the new text before the values are set, since a scroll bar clamps its
    // value to its range.
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPane::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    text_.Append(bytes);
    // The scroll values are not touched, so the view stays where the reader left it and does not
    // follow the end.
    UpdateScrollBars();
    viewport()->update();
}

// Both sizes are at least 1 because other methods divide by them.
int ReportPane::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }
int ReportPane::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

void ReportPane::UpdateScrollBars() {
    // Only whole lines count: a viewport 105 pixels high with 20-pixel lines shows 5, so 100 lines
    // give the range 0 to 95 and the last line can be seen in full.
    const int visibleLines = std::max(1, viewport()->height() / LineHeight());
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - visibleLines));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    // The product is formed in 64 bits and capped, so that a very long line cannot overflow the
    // int range of the scroll bar.
    const long long contentWidth =
        std::min<long long>(INT_MAX / 2, static_cast<long long>(text_.WidestLine()) * CharWidth() + 2 * kMarginPixels);
    const int visibleWidth = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(contentWidth) - visibleWidth));
    horizontalScrollBar()->setPageStep(visibleWidth);
    horizontalScrollBar()->setSingleStep(CharWidth());
}

void ReportPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ReportPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateScrollBars();
        viewport()->update();
    }
}

void ReportPane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const int lineHeight = LineHeight();
    const int charWidth = CharWidth();
    const int ascent = fontMetrics().ascent();
    // The x of column 0, negative once scrolled. With 10-pixel characters and a scroll value of
    // 34, left is -30, firstColumn 3 and the text starts at x 0.
    const int left = kMarginPixels - horizontalScrollBar()->value();
    const int firstColumn = std::max(0, -left / charWidth);
    // Two extra columns cover the characters cut by the left and right edges.
    const int columns = viewport()->width() / charWidth + 2;
    const int firstLine = verticalScrollBar()->value();
    for (int row = 0; firstLine + row < LineCount() && row * lineHeight < viewport()->height(); ++row) {
        const int line = firstLine + row;
        const std::string_view bytes = Line(line);
        const int y = row * lineHeight;
        // substr throws when it starts past the end, so a line that ends left of the view gives an
        // empty string.
        const QString shown = static_cast<std::size_t>(firstColumn) < bytes.size()
                                  ? Shown(bytes.substr(firstColumn, columns))
                                  : QString();
        const int x = left + firstColumn * charWidth;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, y + ascent, shown);
        text::PaneText::Span span;
        if (!text_.SelectedSpan(line, span)) continue;
        // The selected part: highlighted, a selected line end one cell wide.
        const QRect selected(left + span.start * charWidth, y, (span.end - span.start) * charWidth, lineHeight);
        painter.fillRect(selected, palette().color(QPalette::Highlight));
        painter.save();
        // The same string is drawn again at the same x, clipped to the highlight, so the glyphs
        // keep their place and change only their colour. The restore lifts the clip for the
        // following rows.
        painter.setClipRect(selected);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(x, y + ascent, shown);
        painter.restore();
    }
}

ReportPane::Position ReportPane::PositionAt(const QPoint& point) const {
    const int line = verticalScrollBar()->value() + point.y() / LineHeight();
    const int x = point.x() - kMarginPixels + horizontalScrollBar()->value();
    // Half a width is added to pick the nearest gap between characters: with 10-pixel characters,
    // x 14 gives column 1 and x 15 gives column 2. A point outside the text is left to Clamp.
    return text_.Clamp(line, (x + CharWidth() / 2) / CharWidth());
}

void ReportPane::Select(int anchorLine, int anchorColumn, int cursorLine, int cursorColumn) {
    text_.Select({anchorLine, anchorColumn}, {cursorLine, cursorColumn});
    viewport()->update();
}

void ReportPane::SelectAll() {
    text_.SelectAll();
    viewport()->update();
}

void ReportPane::CopySelection() const {
    const std::string selected = SelectedText();
    // An empty selection leaves the clipboard as it is.
    if (!selected.empty())
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(selected.data(), static_cast<qsizetype>(selected.size())));
}

void ReportPane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        // The base class scrolls for the arrow and page keys.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReportPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    // With Shift held the call is the same as the one a drag makes.
    text_.MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    viewport()->update();
}

void ReportPane::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // This comes after the scrolling because PositionAt reads the scroll bars, so the cursor lands
    // on the line now under the pointer.
    text_.MoveCursor(PositionAt(point), true);
    viewport()->update();
}

void ReportPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction("Copy", this, &ReportPane::CopySelection);
    copy->setEnabled(text_.HasSelection());
    menu.addAction("Select All", this, &ReportPane::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform::qt
