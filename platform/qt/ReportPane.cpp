#include "platform/qt/ReportPane.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cstring>

namespace platform::qt {

namespace {

constexpr int kMarginPixels = 4;

// Control bytes have no glyph of the fixed width; they show as blanks.
QString Shown(std::string_view bytes) {
    QString shown = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = QLatin1Char(' ');
    return shown;
}

}  // namespace

ReportPane::ReportPane(QWidget* parent) : QAbstractScrollArea(parent) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(true);
    setFont(fixed);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    UpdateScrollBars();
}

void ReportPane::SetText(std::string_view bytes) {
    text_.assign(bytes);
    starts_.assign(1, 0);
    widestLine_ = 0;
    anchor_ = cursor_ = Position{};
    IndexFrom(0);
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPane::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::size_t openLine = starts_.back();  // the last line may go on
    text_.append(bytes);
    IndexFrom(openLine);
    UpdateScrollBars();
    viewport()->update();
}

void ReportPane::IndexFrom(std::size_t lineStart) {
    const char* bytes = text_.data();
    const std::size_t size = text_.size();
    while (const void* found = std::memchr(bytes + lineStart, '\n', size - lineStart)) {
        const std::size_t next = static_cast<std::size_t>(static_cast<const char*>(found) - bytes) + 1;
        widestLine_ = std::max(widestLine_, next - lineStart);
        starts_.push_back(next);
        lineStart = next;
    }
    widestLine_ = std::max(widestLine_, size - lineStart);
}

std::string_view ReportPane::Line(int line) const {
    if (line < 0 || line >= LineCount()) return {};
    const auto at = static_cast<std::size_t>(line);
    const std::size_t start = starts_[at];
    const std::size_t end = at + 1 < starts_.size() ? starts_[at + 1] : text_.size();
    std::string_view shown(text_.data() + start, end - start);
    if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
    if (!shown.empty() && shown.back() == '\r') shown.remove_suffix(1);
    return shown;
}

int ReportPane::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }
int ReportPane::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

void ReportPane::UpdateScrollBars() {
    const int visibleLines = std::max(1, viewport()->height() / LineHeight());
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - visibleLines));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    const long long contentWidth =
        std::min<long long>(INT_MAX / 2, static_cast<long long>(widestLine_) * CharWidth() + 2 * kMarginPixels);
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
    const int left = kMarginPixels - horizontalScrollBar()->value();
    const int firstColumn = std::max(0, -left / charWidth);
    const int columns = viewport()->width() / charWidth + 2;
    const auto [from, to] = std::minmax(anchor_, cursor_);
    const int firstLine = verticalScrollBar()->value();
    for (int row = 0; firstLine + row < LineCount() && row * lineHeight < viewport()->height(); ++row) {
        const int line = firstLine + row;
        const std::string_view bytes = Line(line);
        const int y = row * lineHeight;
        const QString shown = static_cast<std::size_t>(firstColumn) < bytes.size()
                                  ? Shown(bytes.substr(firstColumn, columns))
                                  : QString();
        const int x = left + firstColumn * charWidth;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, y + ascent, shown);
        if (from == to || line < from.line || line > to.line) continue;
        // The selected part: highlighted, a selected line end one cell wide.
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(bytes.size()) + 1;
        const QRect selected(left + start * charWidth, y, (end - start) * charWidth, lineHeight);
        painter.fillRect(selected, palette().color(QPalette::Highlight));
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(x, y + ascent, shown);
        painter.restore();
    }
}

ReportPane::Position ReportPane::PositionAt(const QPoint& point) const {
    Position at;
    const int line = verticalScrollBar()->value() + point.y() / LineHeight();
    at.line = std::clamp(line, 0, LineCount() - 1);
    const int x = point.x() - kMarginPixels + horizontalScrollBar()->value();
    const int column = (x + CharWidth() / 2) / CharWidth();
    at.column = std::clamp(column, 0, static_cast<int>(Line(at.line).size()));
    return at;
}

void ReportPane::Select(int anchorLine, int anchorColumn, int cursorLine, int cursorColumn) {
    const auto clamp = [this](int line, int column) {
        Position p;
        p.line = std::clamp(line, 0, LineCount() - 1);
        p.column = std::clamp(column, 0, static_cast<int>(Line(p.line).size()));
        return p;
    };
    anchor_ = clamp(anchorLine, anchorColumn);
    cursor_ = clamp(cursorLine, cursorColumn);
    viewport()->update();
}

void ReportPane::SelectAll() { Select(0, 0, LineCount() - 1, INT_MAX); }

std::string ReportPane::SelectedText() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    std::string selected;
    for (int line = from.line; line <= to.line && !(from == to); ++line) {
        const std::string_view bytes = Line(line);
        const std::size_t start = line == from.line ? static_cast<std::size_t>(from.column) : 0;
        const std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : bytes.size();
        selected.append(bytes.substr(start, end - start));
        if (line != to.line) selected.append("\r\n");
    }
    return selected;
}

void ReportPane::CopySelection() const {
    const std::string selected = SelectedText();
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
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReportPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = PositionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    viewport()->update();
}

void ReportPane::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    cursor_ = PositionAt(point);
    viewport()->update();
}

void ReportPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction("Copy", this, &ReportPane::CopySelection);
    copy->setEnabled(!(anchor_ == cursor_));
    menu.addAction("Select All", this, &ReportPane::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform::qt
