/*
 * Keeps a text with the byte offset at which each line starts, so a line is cut out by lookup
 * instead of a search. Setting and appending text share one scan that extends these offsets. The
 * selection is two positions, clamped to existing lines and byte columns when set, and put in
 * order only when read.
 */
#include "text/PaneText.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace text {

void PaneText::SetText(std::string_view bytes) {
    text_.assign(bytes);
    // The scan only adds starts and raises the width, so both go back to their initial state
    // first.
    starts_.assign(1, 0);
    widestLine_ = 0;
    anchor_ = cursor_ = Position{};
    IndexFrom(0);
}

void PaneText::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::size_t openLine = starts_.back();  // the last line may go on
    text_.append(bytes);
    // Scanning again from the open line's start measures its full width: "ab" and then "cd\n" make
    // one line of 5 bytes.
    IndexFrom(openLine);
}

void PaneText::IndexFrom(std::size_t lineStart) {
    const char* bytes = text_.data();
    const std::size_t size = text_.size();
    while (const void* found = std::memchr(bytes + lineStart, '\n', size - lineStart)) {
        const std::size_t next = static_cast<std::size_t>(static_cast<const char*>(found) - bytes) + 1;
        // The width includes the line-end bytes: "ab\r\n" counts 4, though Line() gives 2.
        widestLine_ = std::max(widestLine_, next - lineStart);
        starts_.push_back(next);
        lineStart = next;
    }
    widestLine_ = std::max(widestLine_, size - lineStart);
}

std::string_view PaneText::Line(int line) const {
    if (line < 0 || line >= LineCount()) return {};
    const auto at = static_cast<std::size_t>(line);
    const std::size_t start = starts_[at];
    const std::size_t end = at + 1 < starts_.size() ? starts_[at + 1] : text_.size();
    std::string_view shown(text_.data() + start, end - start);
    if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
    if (!shown.empty() && shown.back() == '\r') shown.remove_suffix(1);
    return shown;
}

PaneText::Position PaneText::Clamp(int line, int column) const {
    Position p;
    // Even an empty text has the start 0, so the upper bound is not below the lower one, as
    // std::clamp requires.
    p.line = std::clamp(line, 0, LineCount() - 1);
    p.column = std::clamp(column, 0, static_cast<int>(Line(p.line).size()));
    return p;
}

void PaneText::Select(Position anchor, Position cursor) {
    anchor_ = Clamp(anchor.line, anchor.column);
    cursor_ = Clamp(cursor.line, cursor.column);
}

void PaneText::MoveCursor(Position cursor, bool extend) {
    cursor_ = Clamp(cursor.line, cursor.column);
    if (!extend) anchor_ = cursor_;
}

// Clamp() cuts INT_MAX back to the length of the last line.
void PaneText::SelectAll() { Select({0, 0}, {LineCount() - 1, INT_MAX}); }

bool PaneText::SelectedSpan(int line, Span& span) const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (from == to || line < from.line || line > to.line) return false;
    span.start = line == from.line ? from.column : 0;
    // With "abc" selected on into the next line, end is 4.
    span.end = line == to.line ? to.column : static_cast<int>(Line(line).size()) + 1;
    return true;
}

std::string PaneText::SelectedText() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    std::string selected;
    for (int line = from.line; line <= to.line && !(from == to); ++line) {
        const std::string_view bytes = Line(line);
        const std::size_t start = line == from.line ? static_cast<std::size_t>(from.column) : 0;
        const std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : bytes.size();
        selected.append(bytes.substr(start, end - start));
        // Line() has removed the stored line end, so a lone LF also comes out as CR LF.
        if (line != to.line) selected.append("\r\n");
    }
    return selected;
}

}  // namespace text
