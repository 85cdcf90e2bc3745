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
    // Takes a finished piece of the report: exactly these bytes.
    virtual void WritePiece(std::string_view piece) = 0;

    // The text as one line, ended with CR LF.
    void WriteLine(std::string_view text);
    // Lines that each end with CR LF already.
    void WriteLines(std::string_view lines);

    // The decimal separator of the numbers written here, as a stream carries
    // its locale: the front end's choice ('.' unless it sets another).
    char DecimalSeparator() const { return decimalSeparator_; }
    void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }

  private:
    std::string line_;  // one line and its end, passed as one piece
    char decimalSeparator_ = '.';
};

// Gathers whole lines into pieces of about kPieceSize bytes on their way to a
// sink, so that a report of many short lines makes few writes. Append lines to
// Lines(), then call PassWhenFull(); what is left goes when the batcher ends.
class PieceBatcher {
  public:
    static constexpr std::size_t kPieceSize = std::size_t{1} << 18;

    explicit PieceBatcher(ReportSink& out);
    ~PieceBatcher() { Pass(); }
    PieceBatcher(const PieceBatcher&) = delete;
    PieceBatcher& operator=(const PieceBatcher&) = delete;

    std::string& Lines() { return lines_; }
    void PassWhenFull() {
        if (lines_.size() >= kPieceSize) Pass();
    }

  private:
    void Pass();

    ReportSink& out_;
    std::string lines_;
};

// Collects the exact bytes a report produces.
class StringSink final : public ReportSink {
  public:
    void WritePiece(std::string_view piece) override { text_.append(piece); }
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
    void WritePiece(std::string_view piece) override;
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
    void WritePiece(std::string_view piece) override {
        first_.WritePiece(piece);
        if (second_) second_->WritePiece(piece);
    }

  private:
    ReportSink& first_;
    ReportSink* second_;
};

}  // namespace text
