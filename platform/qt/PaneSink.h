#pragma once
// The output pane as a report sink. Appending line by line to a text widget
// costs a layout pass per call, so the pieces collect in a buffer and go into
// the pane in large inserts. Report bytes are 8-bit text shown as Latin-1.
#include <string>
#include <string_view>

#include "text/ReportSink.h"

class QPlainTextEdit;

namespace platform::qt {

// Fixed-pitch bold font, no wrapping (reports align columns with blanks),
// read-only, no undo history.
void SetUpOutputPane(QPlainTextEdit& pane, double pointSize);

class PaneSink final : public text::ReportSink {
public:
    explicit PaneSink(QPlainTextEdit& pane) : pane_(pane) {}
    ~PaneSink() override { Flush(); }
    PaneSink(const PaneSink&) = delete;
    PaneSink& operator=(const PaneSink&) = delete;

    void WriteOutput(std::string_view text, bool noLineEnd = false) override;
    // Empties the pane, drops what is pending and repaints.
    void Clear();
    // The pane's whole text becomes exactly this (no line end is added).
    void SetText(std::string_view text);
    // Inserts what is pending at the end of the pane.
    void Flush();

private:
    QPlainTextEdit& pane_;
    std::string pending_;
};

// The pane's text as the report bytes: Latin-1, lines ended with CR LF.
std::string PaneText(const QPlainTextEdit& pane);

}  // namespace platform::qt
