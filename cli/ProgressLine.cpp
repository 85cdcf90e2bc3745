/*
 * Keeps one terminal line current by wiping and rewriting it in place as files finish. FileDone,
 * Aside and Finish lock the one mutex before they use the counters or the stream. Text and Draw
 * take no lock and rely on their caller holding it, since a std::mutex cannot be locked twice by
 * one thread.
 */
#include "cli/ProgressLine.h"

namespace cli {

namespace {
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr const char* kClearLine = "\r\x1b[K";
}  // namespace

ProgressLine::ProgressLine(std::FILE* stream, bool shown, bool countsGcdFiles, std::size_t total)
    : stream_(stream), shown_(shown), countsGcdFiles_(countsGcdFiles), total_(total) {}

std::string ProgressLine::Text() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char text[160];
    if (countsGcdFiles_)
        std::snprintf(text, sizeof text, "%zu/%zu files, %lld GCD files written, %zu refused, %.1f s", done_, total_,
                      gcdFiles_, refused_, seconds);
    else
        std::snprintf(text, sizeof text, "%zu/%zu files, %zu refused, %.1f s", done_, total_, refused_, seconds);
    return text;
}

void ProgressLine::Draw() {
    std::fprintf(stream_, "%s%s", kClearLine, Text().c_str());
    std::fflush(stream_);
    drawn_ = std::chrono::steady_clock::now();
}

void ProgressLine::FileDone(int gcdFilesWritten, bool refused) {
    if (!shown_) return;
    std::lock_guard lock(mutex_);
    ++done_;
    gcdFiles_ += gcdFilesWritten;
    if (refused) ++refused_;
    // A file that ends within 100 ms of the last drawing is only counted; the one that brings
    // done_ up to total_ draws at once.
    if (done_ == total_ || std::chrono::steady_clock::now() - drawn_ >= kRedrawEvery) Draw();
}

void ProgressLine::Aside(const std::function<void()>& talk) {
    std::lock_guard lock(mutex_);
    if (shown_) {
        std::fputs(kClearLine, stream_);
        std::fflush(stream_);
    }
    // The lock is still held, so FileDone on another thread waits, and talk must not call back
    // into this object.
    talk();
    if (shown_) Draw();
}

void ProgressLine::Finish() {
    if (!shown_) return;
    std::lock_guard lock(mutex_);
    std::fprintf(stream_, "%sDone: %s\n", kClearLine, Text().c_str());
    std::fflush(stream_);
}

}  // namespace cli
