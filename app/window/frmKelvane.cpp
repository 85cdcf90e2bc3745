#include "app/window/frmKelvane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>
#include <cstdio>
#include <optional>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/GaitReports.h"
#include "app/reports/HeaderReports.h"
#include "app/reports/ParameterReports.h"
#include "app/window/CommandLine.h"
#include "dialogs/qt/OpenFileDialog.h"
#include "dialogs/qt/PlainMessage.h"
#include "dialogs/qt/QtMessageBox.h"
#include "gait/TrialSplines.h"
#include "platform/DesktopFolder.h"
#include "platform/qt/ReportPane.h"

namespace app {

namespace {

constexpr const char* kNotOpenMessage = "A C3D file is not open.  You must open one first.";
constexpr const char* kOutputFileName = "Kelvane_Output.txt";

// The desktop output file of one report, created afresh; every failure to
// create, write or close it is remembered.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path) : stream_(std::fopen(path.c_str(), "wb")) {
        if (stream_) sink_.emplace(stream_);
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    text::ReportSink* Sink() { return sink_ ? &*sink_ : nullptr; }
    // True when every byte reached the file.
    bool Close() {
        if (!stream_) return false;
        bool ok = sink_->Flush();
        sink_.reset();
        if (std::fclose(stream_) != 0) ok = false;
        stream_ = nullptr;
        return ok;
    }

  private:
    std::FILE* stream_;
    std::optional<text::StreamSink> sink_;
};

// The GCD command's progress goes into the pane line by line, so that each
// line shows before a question that follows it.
class ProgressLines final : public text::ReportSink {
  public:
    explicit ProgressLines(platform::qt::PaneSink& pane) : pane_(pane) {}
    void WritePiece(std::string_view piece) override {
        pane_.WritePiece(piece);
        pane_.Flush();
    }

  private:
    platform::qt::PaneSink& pane_;
};

}  // namespace

frmKelvane::frmKelvane(QWidget* parent) : QWidget(parent) {
    setWindowTitle(kDesignCaption);
    BuildControls();
    pane_ = std::make_unique<platform::qt::PaneSink>(*txt);
}

frmKelvane::~frmKelvane() = default;

void frmKelvane::Form_Load(const std::vector<std::string>& arguments) {
    mlInitialFormWidth = width();
    mlInitialFormHeight = height();
    mlInitialTxtWidth = txt->width();
    mlInitialTxtHeight = txt->height();
    mlInitialTreHeight = tre->height();

    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }

    msOutputFileSpec = platform::GetDesktopFolder() + kOutputFileName;

    tre->clear();
    tre->setRootIsDecorated(true);

    if (const std::string line = JoinArguments(arguments); !line.empty()) {
        dialogs::gsOpenFileSpec = DropEnclosingQuotes(line);
        LoadC3dFile();
    }
}

void frmKelvane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmKelvane::Form_Resize() {
    if (mlInitialFormWidth == 0) return;  // the design sizes are not recorded yet
    // A size that would be negative is refused; that control keeps its size.
    const int paneWidth = width() - mlInitialFormWidth + mlInitialTxtWidth;
    const int paneHeight = height() - mlInitialFormHeight + mlInitialTxtHeight;
    const int treeHeight = height() - mlInitialFormHeight + mlInitialTreHeight;
    txt->resize(paneWidth >= 0 ? paneWidth : txt->width(), paneHeight >= 0 ? paneHeight : txt->height());
    if (treeHeight >= 0) tre->resize(tre->width(), treeHeight);
}

void frmKelvane::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmKelvane::Form_Unload() { trial_.CloseC3dFile(); }

void frmKelvane::LoadC3dFile() {
    trial_.CloseC3dFile();
    mbFileIsOpen = false;
    pane_->Clear();
    tre->clear();
    for (QLineEdit* box : {txtGroup, txtParam, txtPointLabel, txtAnalogLabel}) box->clear();

    const c3d::OpenResult code = trial_.OpenC3dFile(dialogs::gsOpenFileSpec);
    // "[*]" in a caption is Qt's mark for unsaved changes; doubled it shows as written.
    setWindowTitle(QFile::decodeName(CaptionAfterOpen(code, dialogs::gsOpenFileSpec).c_str()).replace("[*]", "[*][*]"));
    if (code != c3d::kOpenOk) {
        dialogs::ShowPlainMessage(this, c3d::OpenResultMessage(code));
        return;
    }
    mbFileIsOpen = true;
    FillTree();
}

bool frmKelvane::CheckFileOpen() {
    if (mbFileIsOpen) return true;
    dialogs::ShowPlainMessage(this, kNotOpenMessage);
    return false;
}

void frmKelvane::ReportFrame(const std::function<void(text::ReportSink&)>& report) {
    std::optional<OutputFile> file;
    if (chkOut->isChecked()) file.emplace(msOutputFileSpec);
    pane_->Clear();
    {
        // The window's WriteOutput: every piece to the pane and, while the
        // output file is open, to the file.
        text::TeeSink WriteOutput(*pane_, file ? file->Sink() : nullptr);
        report(WriteOutput);
    }
    pane_->Flush();
    if (file && !file->Close())
        dialogs::ShowPlainMessage(this, "The output file " + msOutputFileSpec + " could not be written.");
}

void frmKelvane::ShowInPane(const std::string& message) { pane_->SetText(message); }

std::string frmKelvane::BoxText(const QLineEdit* box) const { return box->text().toLatin1().toStdString(); }

void frmKelvane::cmdOpen_Click() {
    dialogs::ShowOpenFileDialog(this, std::string("C3D Files (*.c3d)\0*.c3d\0", 24), "",
                                dialogs::kOfnFileMustExist | dialogs::kOfnPathMustExist | dialogs::kOfnHideReadOnly,
                                "Kelvane");
    if (dialogs::gbOpenFileOK)
        LoadC3dFile();
    else
        cmdExit_Click();
}

void frmKelvane::cmdExit_Click() { close(); }

void frmKelvane::RunTrialReport(void (*report)(const c3d::modKelvane&, text::ReportSink&)) {
    if (!CheckFileOpen()) return;
    ReportFrame([this, report](text::ReportSink& out) { report(trial_, out); });
}

void frmKelvane::RunDataReport(const QLineEdit* labelBox, bool tagEvents,
                               std::string (*refusal)(const c3d::modKelvane&, std::string_view),
                               void (*report)(const c3d::modKelvane&, std::string_view, bool, text::ReportSink&)) {
    if (!CheckFileOpen()) return;
    const std::string label = BoxText(labelBox);
    if (const std::string refused = refusal(trial_, label); !refused.empty()) return ShowInPane(refused);
    ReportFrame([&](text::ReportSink& out) { report(trial_, label, tagEvents, out); });
}

void frmKelvane::cmdShowHeaderInfo_Click() { RunTrialReport(WriteHeaderInfo); }

void frmKelvane::cmdShowParameterHeader_Click() {
    if (!CheckFileOpen()) return;
    const c3d::ParamSectionHeader start = trial_.ReadParamSectionHeader();
    ReportFrame([&start](text::ReportSink& out) { WriteParameterHeader(start, out); });
}

void frmKelvane::cmdShowAllGroups_Click() { RunTrialReport(WriteAllGroups); }
void frmKelvane::cmdShowAllGroupsAndAllParams_Click() { RunTrialReport(WriteAllGroupsAndAllParams); }
void frmKelvane::cmdShowPointLabels_Click() { RunTrialReport(WritePointLabels); }
void frmKelvane::cmdShowStrikeOffEvents_Click() { RunTrialReport(WriteStrikeOffEvents); }

void frmKelvane::cmdShowMatchingGroupAndAllParams_Click() {
    if (!CheckFileOpen()) return;
    const GroupLookup lookup = LookUpGroup(trial_, BoxText(txtGroup));
    if (!lookup.Refusal.empty()) return ShowInPane(lookup.Refusal);
    ReportFrame([&](text::ReportSink& out) { WriteMatchingGroupAndAllParams(trial_, lookup, out); });
}

void frmKelvane::cmdShowMatchingGroupAndMatchingParam_Click() {
    if (!CheckFileOpen()) return;
    const GroupLookup lookup = LookUpGroupAndParam(trial_, BoxText(txtGroup), BoxText(txtParam));
    if (!lookup.Refusal.empty()) return ShowInPane(lookup.Refusal);
    ReportFrame([&](text::ReportSink& out) { WriteMatchingGroupAndMatchingParam(lookup, out); });
}

void frmKelvane::cmdShowPointData_Click() { RunDataReport(txtPointLabel, false, PointDataRefusal, WritePointData); }
void frmKelvane::cmdShowPointDataWithEvents_Click() {
    RunDataReport(txtPointLabel, true, PointDataRefusal, WritePointData);
}
void frmKelvane::cmdShowAnalogData_Click() { RunDataReport(txtAnalogLabel, false, AnalogDataRefusal, WriteAnalogData); }
void frmKelvane::cmdShowAnalogDataWithEvents_Click() {
    RunDataReport(txtAnalogLabel, true, AnalogDataRefusal, WriteAnalogData);
}

void frmKelvane::cmdShowSingleValueStrikeOffMeasures_Click() {
    if (!CheckFileOpen()) return;
    ReportFrame([this](text::ReportSink& out) {
        gait::TrialSplines splines(trial_);
        gait::clsGcdCalcs calcs(splines);
        WriteStrideMeasures(calcs, out);
    });
}

void frmKelvane::cmdShowNormalized_Click() {
    if (!CheckFileOpen()) return;
    const std::string label = BoxText(txtPointLabel);
    if (const std::string refused = NormalizedCurvesRefusal(trial_, label); !refused.empty())
        return ShowInPane(refused);
    ReportFrame([&](text::ReportSink& out) {
        gait::TrialSplines splines(trial_);
        gait::clsGcdCalcs calcs(splines);
        WriteNormalizedCurves(calcs, label, out);
    });
}

void frmKelvane::cmdWriteGcdFiles_Click() {
    if (!CheckFileOpen()) return;
    if (const std::string refused = GcdFilesRefusal(trial_); !refused.empty()) {
        dialogs::ShowPlainMessage(this, refused);
        return ShowInPane(refused);
    }
    // Progress goes to the pane only, whatever chkOut says.
    ShowInPane("");
    gait::TrialSplines splines(trial_);
    gait::clsGcdCalcs calcs(splines);
    dialogs::QtMessageBoxService boxes;
    ProgressLines progress(*pane_);
    bool yesToAll = false;
    const GcdRunResult run = WriteGcdFiles(calcs, boxes, static_cast<QWidget*>(this), yesToAll, progress);
    if (run.Cancelled) cmdExit_Click();
}

}  // namespace app
