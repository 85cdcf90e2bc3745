#include "platform/qt/PaneSink.h"

#include "platform/qt/ReportPane.h"

namespace platform::qt {

namespace {
constexpr std::size_t kInsertSize = std::size_t{1} << 20;
}  // namespace

void PaneSink::WriteOutput(std::string_view text, bool noLineEnd) {
    pending_.append(text);
    if (!noLineEnd) pending_.append(text::kLineEnd);
    if (pending_.size() >= kInsertSize) Flush();
}

void PaneSink::Clear() {
    pending_.clear();
    pane_.Clear();
    pane_.viewport()->repaint();
}

void PaneSink::SetText(std::string_view text) {
    pending_.clear();
    pane_.SetText(text);
}

void PaneSink::Flush() {
    if (pending_.empty()) return;
    pane_.Append(pending_);
    pending_.clear();
}

}  // namespace platform::qt
