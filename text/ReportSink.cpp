/*
 * Carries report text to its destination in larger pieces: lines gather in a batcher, and the
 * stream sink buffers again before writing.
 */
#include "text/ReportSink.h"

#include <cassert>

namespace text {

void ReportSink::WriteLine(std::string_view text) {
    line_.assign(text);
    line_.append(kLineEnd);
    WritePiece(line_);
}

void ReportSink::WriteLines(std::string_view lines) {
    assert(lines.empty() || lines.ends_with(kLineEnd));
    WritePiece(lines);
}

// The extra 4096 bytes leave room for the lines that cross the limit before PassWhenFull() is
// called.
PieceBatcher::PieceBatcher(ReportSink& out) : out_(out) { lines_.reserve(kPieceSize + 4096); }

void PieceBatcher::Pass() {
    if (!lines_.empty()) out_.WriteLines(lines_);
    lines_.clear();
}

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}

StreamSink::StreamSink(std::FILE* stream) : stream_(stream) { buffer_.reserve(kFlushSize + 4096); }

// The stream must still be open here; closing it is left to its owner.
StreamSink::~StreamSink() { Flush(); }

void StreamSink::WritePiece(std::string_view piece) {
    buffer_.append(piece);
    if (buffer_.size() >= kFlushSize) Flush();
}

bool StreamSink::Flush() {
    if (!buffer_.empty()) {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) failed_ = true;
        // The buffer is emptied even after a failed write, so nothing is retried, and failed_
        // stays set.
        buffer_.clear();
    }
    if (std::fflush(stream_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace text
