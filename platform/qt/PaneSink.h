#pragma once
// The output pane as a report sink: the pieces of a report collect in a
// buffer and go into the pane in large inserts.
#include <string>
#include <string_view>

#include "text/ReportSink.h"

namespace platform::qt {

class ReportPane;

class PaneSink final : public text::ReportSink {
  public:
    explicit PaneSink(ReportPane& pane) : pane_(pane) {}
    ~PaneSink() override { Flush(); }
    PaneSink(const PaneSink&) = delete;
    PaneSink& operator=(const PaneSink&) = delete;

    void WritePiece(std::string_view piece) override;
    // Empties the pane, drops what is pending and repaints.
    void Clear();
    // The pane's whole text becomes exactly this (no line end is added).
    void SetText(std::string_view text);
    // Inserts what is pending at the end of the pane.
    void Flush();

  private:
    ReportPane& pane_;
    std::string pending_;
};

}  // namespace platform::qt
