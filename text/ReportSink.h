#pragma once
// The one way report text leaves the core. The window's pane, the desktop
// output file and the command line each implement it.
#include <cstdio>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::string_view kLineEnd = "\r\n";

class ReportSink {
  public:
    virtual ~ReportSink() = default;
    // Appends text; unless noLineEnd, the line is ended with CR LF.
    virtual void WriteOutput(std::string_view text, bool noLineEnd = false) = 0;
};

// Collects the exact bytes a report produces.
class StringSink final : public ReportSink {
  public:
    void WriteOutput(std::string_view text, bool noLineEnd = false) override;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

  private:
    std::string text_;
};

// Writes the bytes to a C stream through a large buffer; Failed() tells
// whether any write went wrong.
class StreamSink final : public ReportSink {
  public:
    explicit StreamSink(std::FILE* stream);
    ~StreamSink() override;
    void WriteOutput(std::string_view text, bool noLineEnd = false) override;
    bool Flush();
    // Drops the text not yet written.
    void Discard() { buffer_.clear(); }
    bool Failed() const { return failed_; }

  private:
    std::FILE* stream_;
    std::string buffer_;
    bool failed_ = false;
};

// Sends every piece to two sinks: the pane and the output file of a report.
class TeeSink final : public ReportSink {
  public:
    TeeSink(ReportSink& first, ReportSink* second) : first_(first), second_(second) {}
    void WriteOutput(std::string_view text, bool noLineEnd = false) override {
        first_.WriteOutput(text, noLineEnd);
        if (second_) second_->WriteOutput(text, noLineEnd);
    }

  private:
    ReportSink& first_;
    ReportSink* second_;
};

}  // namespace text
