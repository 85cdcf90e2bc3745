#pragma once
// The output pane on Win32: a child window painting read-only 8-bit report
// text (in the ANSI code page) in a bold fixed-pitch font, with selection by
// mouse and Shift, Ctrl+A, Ctrl+C and a Copy / Select All menu. It paints
// only the lines in view of its PaneText; an edit control would spend
// seconds laying out a long report.
#include <windows.h>

#include <string_view>

#include "text/PaneText.h"

namespace platform::win32 {

class ReportPane {
  public:
    // Creates the pane as a child of parent; the font is `points` high at dpi.
    ReportPane(HWND parent, int id, RECT place, int points, double dpi);
    ~ReportPane();
    ReportPane(const ReportPane&) = delete;
    ReportPane& operator=(const ReportPane&) = delete;

    HWND Handle() const { return window_; }
    const text::PaneText& Content() const { return text_; }

    // The whole text becomes these bytes and the view goes back to the top.
    void SetText(std::string_view bytes);
    void Clear() { SetText({}); }
    void Append(std::string_view bytes);
    void SelectAll();
    void CopySelection() const;

    // The font at another dpi (the window moved to another monitor, or fits
    // its work area at another scale).
    void SetDpi(double dpi);

    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void UpdateScrollBars();
    int VisibleLines() const;
    // Scrolls so the first line shown is `line` (clamped); x the same in pixels.
    void ScrollTo(int line, int x);
    void OnScroll(int bar, int request);
    void OnKey(WPARAM key);
    text::PaneText::Position PositionAt(int x, int y) const;
    void ShowMenu(int x, int y);

    HWND window_ = nullptr;
    int points_;
    HFONT font_ = nullptr;
    int charWidth_ = 1;
    int lineHeight_ = 1;
    int firstLine_ = 0;
    int scrollX_ = 0;
    bool dragging_ = false;
    text::PaneText text_;
};

}  // namespace platform::win32
