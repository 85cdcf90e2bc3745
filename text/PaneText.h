#pragma once
// What an output pane holds, apart from how a toolkit paints it: the report
// bytes exactly as written, the start of every line, the widest line, and a
// selection from an anchor to a cursor. Both window front ends paint from it,
// only the lines in view, so a report of hundreds of thousands of lines shows
// at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class PaneText {
  public:
    struct Position {
        int line = 0;
        int column = 0;
        bool operator<(const Position& other) const {
            return line != other.line ? line < other.line : column < other.column;
        }
        bool operator==(const Position&) const = default;
    };
    // The selected columns of one line: [start, end); end may pass the line's
    // last byte by one when its line end is selected.
    struct Span {
        int start = 0;
        int end = 0;
    };

    // The whole text becomes these bytes; lines end at LF (a CR before it
    // belongs to the line end). The selection goes.
    void SetText(std::string_view bytes);
    // Appends at the end, which is the pane's insertion point.
    void Append(std::string_view bytes);

    const std::string& Text() const { return text_; }
    // Lines as shown: an ended last line is followed by an empty one.
    int LineCount() const { return static_cast<int>(starts_.size()); }
    std::string_view Line(int line) const;
    std::size_t WidestLine() const { return widestLine_; }

    // The nearest position that exists.
    Position Clamp(int line, int column) const;
    void Select(Position anchor, Position cursor);
    // Moves the cursor; the anchor follows unless the selection is extended.
    void MoveCursor(Position cursor, bool extend);
    void SelectAll();
    bool HasSelection() const { return !(anchor_ == cursor_); }
    // False when nothing of the line is selected.
    bool SelectedSpan(int line, Span& span) const;
    // The selected bytes, lines joined by CR LF.
    std::string SelectedText() const;

  private:
    void IndexFrom(std::size_t lineStart);

    std::string text_;
    std::vector<std::size_t> starts_{0};
    std::size_t widestLine_ = 0;
    Position anchor_;
    Position cursor_;
};

}  // namespace text
