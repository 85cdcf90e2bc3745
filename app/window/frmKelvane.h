#pragma once
// The main window on Qt: a column of command buttons, the name boxes, the
// tree of the open file's groups, parameters and labels, and the output pane,
// at their design places. It forwards every click to the window's logic and
// does what the logic asks of the screen.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/window/WindowLogic.h"
#include "dialogs/qt/QtMessageBox.h"
#include "plot/window/PlotWindow.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

namespace platform::qt {
class ReportPane;
}

namespace app {

class frmKelvane : public QWidget, public WindowView {
    Q_OBJECT

  public:
    explicit frmKelvane(QWidget* parent = nullptr);
    ~frmKelvane() override;

    // Records the design sizes and places the window, then lets the logic set
    // up and open the file the command line names (its arguments, one path).
    void Form_Load(const std::vector<std::string>& arguments);

    WindowLogic& Logic() { return logic_; }
    void tre_Click() { logic_.tre_Click(); }
    void tre_DblClick() { logic_.tre_DblClick(); }
    void cmdExit_Click() { logic_.cmdExit_Click(); }
    const std::string& OutputFileSpec() const { return logic_.OutputFileSpec(); }

    // A picture of the open trial in a window of its own, replacing the one
    // shown before; a refusal is shown as a message instead.
    void OpenPlot(const plot::PlotRequest& request);
    plot::PlotWindow* PlotWindowShown() const { return plotWindow_; }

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
    void* Owner() override { return static_cast<QWidget*>(this); }
    void SetCaption(const std::string& caption) override;
    std::optional<std::string> AskForFile(const dialogs::OpenFileRequest& request) override;
    void Close() override { close(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    // The pictures and event rules the node under the cursor offers.
    void tre_ContextMenu(const QPoint& position);
    void ShowPlot(const PlotToShow& shown);
    void Form_Resize();
    int Px(int twips) const;

    WindowLogic logic_;
    dialogs::QtMessageBoxService questionBox_;
    // Design sizes in pixels, recorded by Form_Load; 0 before it ran.
    int mlInitialFormWidth = 0;
    int mlInitialFormHeight = 0;
    int mlInitialTxtWidth = 0;
    int mlInitialTxtHeight = 0;
    int mlInitialTreHeight = 0;

    QTreeWidget* tre = nullptr;
    platform::qt::ReportPane* txt = nullptr;
    QCheckBox* chkOut = nullptr;
    QLineEdit* nameBoxes_[4] = {};
    QPointer<plot::PlotWindow> plotWindow_;
};

}  // namespace app
