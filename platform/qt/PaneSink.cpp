/*
 * Gathers small pieces into pending_ and hands them to the pane once a mebibyte has collected, or
 * on Flush.
 */
#include "platform/qt/PaneSink.h"

#include "platform/qt/ReportPane.h"

namespace platform::qt {

namespace {
constexpr std::size_t kInsertSize = std::size_t{1} << 20;
}  // namespace

void PaneSink::WritePiece(std::string_view piece) {
    pending_.append(piece);
    if (pending_.size() >= kInsertSize) Flush();
}

void PaneSink::Clear() {
    pending_.clear();
    pane_.Clear();
    pane_.viewport()->repaint();
}

void PaneSink::SetText(std::string_view text) {
    // Pending pieces belong to the replaced text; a later Flush would append them to the new one.
    pending_.clear();
    pane_.SetText(text);
}

void PaneSink::Flush() {
    if (pending_.empty()) return;
    pane_.Append(pending_);
    pending_.clear();
}

}  // namespace platform::qt
