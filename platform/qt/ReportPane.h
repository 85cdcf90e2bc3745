#pragma once
// The output pane: read-only 8-bit report text (shown as Latin-1) in a
// fixed-pitch font, with selection and copying. It paints only the lines in
// view of its PaneText, so a report of hundreds of thousands of lines appears
// at once; a text document widget spends seconds building its blocks.
#include <QAbstractScrollArea>
#include <string>
#include <string_view>

#include "text/PaneText.h"

namespace platform::qt {

class ReportPane final : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ReportPane(QWidget* parent = nullptr);

    // The whole text becomes these bytes; lines end at LF (a CR before it
    // belongs to the line end). Scrolls back to the top.
    void SetText(std::string_view bytes);
    void Clear() { SetText({}); }
    // Inserts at the end, which is the pane's insertion point.
    void Append(std::string_view bytes);

    const std::string& Text() const { return text_.Text(); }
    // Lines as shown: an ended last line is followed by an empty one.
    int LineCount() const { return text_.LineCount(); }
    std::string_view Line(int line) const { return text_.Line(line); }

    // The selection runs from an anchor to a cursor, each (line, column).
    void Select(int anchorLine, int anchorColumn, int cursorLine, int cursorColumn);
    void SelectAll();
    // The selected bytes, lines joined by CR LF.
    std::string SelectedText() const { return text_.SelectedText(); }
    void CopySelection() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    using Position = text::PaneText::Position;

    void UpdateScrollBars();
    Position PositionAt(const QPoint& point) const;
    int CharWidth() const;
    int LineHeight() const;

    text::PaneText text_;
};

}  // namespace platform::qt
