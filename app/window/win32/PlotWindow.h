#pragma once
// A window of its own for one picture on Win32, painted through GDI+:
// resizable, the mouse wheel zooms the time or cycle axis round the cursor, a
// drag pans it, the cursor's time or % cycle and value show below, Save
// writes PNG, SVG or PDF as seen and Print sends it to a printer; a picture
// drawn against normal data offers "Normal data..." on a right click. What is
// shown is the viewport's; the window only measures its pixels and forwards.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plot/PlotContent.h"
#include "plot/Viewport.h"

namespace app::win32 {

class PlotWindow final {
  public:
    // title (also the PDF's document title) and saveName (the file the Save dialog proposes): UTF-8.
    // The window is owned by owner and shown at once.
    PlotWindow(plot::PlotContent content, const std::string& title, const std::string& saveName, HWND owner);
    ~PlotWindow();
    PlotWindow(const PlotWindow&) = delete;
    PlotWindow& operator=(const PlotWindow&) = delete;

    // Null once the user closed the window.
    HWND Handle() const { return window_; }
    const plot::Viewport& View() const { return viewport_; }
    // The panels as last painted, in client pixels.
    const std::vector<plot::PanelFrame>& Frames() const { return frames_; }
    // Writes the picture as shown; the format follows the name's ending.
    bool SaveTo(const std::string& utf8Path, std::string* reason) const;
    // A right click on the picture then offers "Normal data...", which calls asked.
    void OfferNormalData(std::function<void()> asked) { normalDataAsked_ = std::move(asked); }
    // The same picture drawn anew (with normal data): its zoom stays.
    void SetContent(plot::PlotContent content);

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeControls();
    void Layout();
    // The picture's part of the client area, above the bar.
    RECT CanvasRect() const;
    void Paint();
    void Repaint();
    // Where the client x lies across the panels' plot area; nothing before the first paint.
    std::optional<double> ShareAt(double x) const;
    void OnMouseMove(POINT at);
    void Save();
    void Print();
    void ShowPageButtons();
    void ShowContextMenu(POINT screen);

    plot::PlotContent content_;
    plot::Viewport viewport_;
    std::string unit_;
    bool cycle_ = false;
    std::wstring title_;
    std::string saveName_;
    HWND window_ = nullptr;
    HWND readOut_ = nullptr;
    std::vector<HWND> buttons_;  // in the bar from left to right; the page buttons first
    std::function<void()> normalDataAsked_;
    std::vector<plot::PanelFrame> frames_;
    std::optional<int> dragX_;
    int barHeight_ = 36;
};

}  // namespace app::win32
