#pragma once
// The main window: a column of command buttons, the name boxes, the tree of
// the open file's groups, parameters and labels, and the output pane. Every
// report runs through the report frame into the pane and, while chkOut is
// ticked, into the desktop output file; the report text itself comes from
// the shared report code, as on the command line.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/WindowDecisions.h"
#include "c3d/modKelvane.h"
#include "platform/qt/PaneSink.h"
#include "text/ReportSink.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace platform::qt {
class ReportPane;
}

namespace app {

class frmKelvane : public QWidget {
    Q_OBJECT

  public:
    explicit frmKelvane(QWidget* parent = nullptr);
    ~frmKelvane() override;

    // Records the design sizes, places the window, sets the output path and
    // opens the file the command line names (its arguments, one path).
    void Form_Load(const std::vector<std::string>& arguments);

    // Opens the file named by dialogs::gsOpenFileSpec and refreshes the window.
    void LoadC3dFile();
    // True when a file is open; otherwise tells the user so.
    bool CheckFileOpen();
    void FillTree();

    void cmdOpen_Click();
    void cmdExit_Click();
    void cmdShowHeaderInfo_Click();
    void cmdShowParameterHeader_Click();
    void cmdShowAllGroups_Click();
    void cmdShowAllGroupsAndAllParams_Click();
    void cmdShowMatchingGroupAndAllParams_Click();
    void cmdShowMatchingGroupAndMatchingParam_Click();
    void cmdShowPointLabels_Click();
    void cmdShowPointData_Click();
    void cmdShowPointDataWithEvents_Click();
    void cmdShowAnalogData_Click();
    void cmdShowAnalogDataWithEvents_Click();
    void cmdShowStrikeOffEvents_Click();
    void cmdShowSingleValueStrikeOffMeasures_Click();
    void cmdShowNormalized_Click();
    void cmdWriteGcdFiles_Click();
    void tre_Click();
    void tre_DblClick();

    const std::string& OutputFileSpec() const { return msOutputFileSpec; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void Form_Resize();
    void Form_Unload();
    // Copies the selected node's names into the boxes (tre_Click's table).
    NodeCommand SelectNode();
    // Steps 2 to 5 of every report: the output file when chkOut is ticked,
    // the pane cleared once, the report written to both, the file closed.
    void ReportFrame(const std::function<void(text::ReportSink&)>& report);
    // A report of the whole trial in the report frame.
    void RunTrialReport(void (*report)(const c3d::modKelvane&, text::ReportSink&));
    // A data report of the label typed in the box: refused in the pane when
    // the label is not found, else run in the report frame.
    void RunDataReport(const QLineEdit* labelBox, bool tagEvents,
                       std::string (*refusal)(const c3d::modKelvane&, std::string_view),
                       void (*report)(const c3d::modKelvane&, std::string_view, bool, text::ReportSink&));
    // The whole pane text becomes the message; the output file is untouched.
    void ShowInPane(const std::string& message);
    std::string BoxText(const QLineEdit* box) const;
    int Px(int twips) const;

    c3d::modKelvane trial_;
    bool mbFileIsOpen = false;
    std::string msOutputFileSpec;
    // Design sizes in pixels, recorded by Form_Load; 0 before it ran.
    int mlInitialFormWidth = 0;
    int mlInitialFormHeight = 0;
    int mlInitialTxtWidth = 0;
    int mlInitialTxtHeight = 0;
    int mlInitialTreHeight = 0;

    QTreeWidget* tre = nullptr;
    platform::qt::ReportPane* txt = nullptr;
    QCheckBox* chkOut = nullptr;
    QLineEdit* txtGroup = nullptr;
    QLineEdit* txtParam = nullptr;
    QLineEdit* txtPointLabel = nullptr;
    QLineEdit* txtAnalogLabel = nullptr;
    std::unique_ptr<platform::qt::PaneSink> pane_;
};

}  // namespace app
