#include "platform/qt/PaneSink.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace platform::qt {

namespace {
// Large enough that a long report needs few inserts, small enough that the
// Latin-1 conversion of one piece stays cheap.
constexpr std::size_t kInsertSize = std::size_t{4} << 20;
}  // namespace

void SetUpOutputPane(QPlainTextEdit& pane, double pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    pane.setFont(font);
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
    pane.setReadOnly(true);
    pane.setUndoRedoEnabled(false);
}

void PaneSink::WriteOutput(std::string_view text, bool noLineEnd) {
    pending_.append(text);
    if (!noLineEnd) pending_.append(text::kLineEnd);
    if (pending_.size() >= kInsertSize) Flush();
}

void PaneSink::Clear() {
    pending_.clear();
    pane_.clear();
    pane_.viewport()->repaint();
}

void PaneSink::SetText(std::string_view text) {
    pending_.clear();
    pane_.setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void PaneSink::Flush() {
    if (pending_.empty()) return;
    QTextCursor cursor(pane_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromLatin1(pending_.data(), static_cast<qsizetype>(pending_.size())));
    pending_.clear();
}

std::string PaneText(const QPlainTextEdit& pane) {
    QByteArray bytes = pane.toPlainText().toLatin1();
    bytes.replace("\n", "\r\n");
    return bytes.toStdString();
}

}  // namespace platform::qt
