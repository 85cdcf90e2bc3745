#include "text/ReportSink.h"

namespace text {

void StringSink::WriteOutput(std::string_view text, bool noLineEnd) {
    text_.append(text);
    if (!noLineEnd) text_.append(kLineEnd);
}

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}

StreamSink::StreamSink(std::FILE* stream) : stream_(stream) { buffer_.reserve(kFlushSize + 4096); }

StreamSink::~StreamSink() { Flush(); }

void StreamSink::WriteOutput(std::string_view text, bool noLineEnd) {
    buffer_.append(text);
    if (!noLineEnd) buffer_.append(kLineEnd);
    if (buffer_.size() >= kFlushSize) Flush();
}

bool StreamSink::Flush() {
    if (!buffer_.empty()) {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) failed_ = true;
        buffer_.clear();
    }
    if (std::fflush(stream_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace text
