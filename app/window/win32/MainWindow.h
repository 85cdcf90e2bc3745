#pragma once
// The main window on Win32: BUTTON, EDIT, STATIC and SysTreeView32 controls
// at the design places (twips to pixels by the monitor's dpi), the five lines
// painted by the window, and the report pane. Where the design does not fit
// the monitor's work area, all of it (fonts too) is laid out at the smaller
// dpi that fits; a change of the monitor's dpi lays it out again. It forwards
// every click to the window's logic and does what the logic asks of the screen.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window/WindowDesign.h"
#include "app/window/WindowLogic.h"
#include "app/window/win32/PlotWindow.h"
#include "dialogs/win32/Win32MessageBox.h"
#include "platform/win32/ReportPane.h"

namespace app::win32 {

class MainWindow final : public WindowView {
  public:
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Records the design sizes, places and shows the window, then lets the
    // logic set up and open the file the command line names.
    void Form_Load(const std::vector<std::string>& arguments);

    HWND Handle() const { return window_; }
    WindowLogic& Logic() { return logic_; }
    // The control of that design name (a button, box, the tree or "txt").
    HWND Control(const std::string& name) const;
    // Clicks the named button as the user would; false when there is none.
    bool Click(const std::string& name);
    const platform::win32::ReportPane& Pane() const { return *pane_; }
    // What the message loop asks before it dispatches a message: Shift+F10
    // in the tree opens the tree's menu as the context-menu key does (not
    // every tree view passes the key on to make its WM_CONTEXTMENU; Wine's
    // keeps it), and the dialog keys move between the controls. True when
    // the message has been handled.
    bool TakesMessage(MSG& message);
    // Opens the picture in the plot window, in place of the one shown.
    void OpenPlot(const plot::PlotRequest& request);
    // The plot window while it is open.
    PlotWindow* PlotWindowShown() const;

    // WindowView
    void ClearPane() override;
    void SetPaneText(std::string_view bytes) override;
    void AppendToPane(std::string_view bytes) override;
    void ClearTree() override;
    void FillTree(const ParamOutline& outline) override;
    std::vector<std::string> SelectedNodePath() const override;
    std::string BoxText(NameBox box) const override;
    void SetBoxText(NameBox box, const std::string& text) override;
    void ShowMessage(const std::string& message) override;
    dialogs::MessageBoxService& QuestionBox() override { return questionBox_; }
    void* Owner() override { return window_; }
    void SetCaption(const std::string& caption) override;
    std::optional<std::string> AskForFile(const dialogs::OpenFileRequest& request) override;
    void Close() override;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    // The window font fitted to the labels and the buttons' captions at
    // layoutDpi_.
    void MakeFonts();
    // Every control, the fonts and the window laid out again for the monitor
    // of the suggested place at dpi_.
    void Layout(const RECT& suggested);
    void RecordDesignSizes();
    RECT Px(const Place& place) const;
    int Px(int twips) const;
    void PaintLines();
    void OnTreeClick(bool doubleClick);
    // The pictures and event rules the node offers, as a menu at the screen
    // point; the keyboard's shows the selected node's below its text.
    void ShowTreeMenu(HTREEITEM node, POINT screen);
    void ShowTreeMenuFromKeyboard();
    void ShowPlot(const PlotToShow& shown);
    void Form_Resize();

    HWND window_ = nullptr;
    int dpi_ = 96;
    double layoutDpi_ = 96;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HWND tre_ = nullptr;
    HWND chkOut_ = nullptr;
    HWND nameBoxes_[4] = {};
    std::vector<std::pair<std::string, HWND>> named_;
    struct Placed {
        HWND control;
        Place place;
        bool bold;
    };
    std::vector<Placed> placed_;
    std::unique_ptr<platform::win32::ReportPane> pane_;
    dialogs::Win32MessageBoxService questionBox_;
    WindowLogic logic_;
    // Client sizes at load, in pixels; the pane and the tree follow changes.
    SIZE initialClient_{};
    SIZE initialPane_{};
    int initialTreeHeight_ = 0;
    std::unique_ptr<PlotWindow> plotWindow_;
};

}  // namespace app::win32
