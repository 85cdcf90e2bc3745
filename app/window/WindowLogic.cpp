/*
 * Turns clicks and menu choices into work on one open trial and shows the outcome through the
 * view. A show command ends in RunReport, which gathers the boxes' texts, lets the report refuse
 * and otherwise has ReportFrame stream it to the pane and, when ticked, the output file. Opening a
 * file, changing the rule of events of an open trial and dropping a changed trial advance
 * opening_; a picture carries the value it was made under, so an outdated one can be told later.
 * Form_Load has to come before the first report, since it sets the output path.
 */
#include "app/window/WindowLogic.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/GaitReports.h"
#include "app/reports/HeaderReports.h"
#include "app/reports/NormalDataFile.h"
#include "app/reports/ParameterReports.h"
#include "app/reports/PlotRefusal.h"
#include "app/reports/ReportCatalogue.h"
#include "app/window/CommandLine.h"
#include "gait/TrialSplines.h"
#include "platform/DesktopFolder.h"
#include "platform/Files.h"
#include "platform/ProgramIo.h"
#include "platform/Utf8Path.h"
#include "plot/NormalDataPlot.h"

namespace app {

namespace {

constexpr const char* kNotOpenMessage = "A C3D file is not open.  You must open one first.";
constexpr const char* kOutputFileName = "Kelvane_Output.txt";
constexpr std::size_t kInsertSize = std::size_t{1} << 20;

// The desktop output file of one report, created afresh; every failure to
// create, write or close it is remembered.
class OutputFile {
  public:
    // sink_ exists exactly while stream_ is open, so Close may use the sink after testing the
    // stream alone.
    explicit OutputFile(const std::string& path) : stream_(platform::CreateFileForWriting(path)) {
        if (stream_) sink_.emplace(stream_);
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    text::ReportSink* Sink() { return sink_ ? &*sink_ : nullptr; }
    // True when every byte reached the file.
    bool Close() {
        // A file that could not be created and one already closed both give false, so only the
        // first call's answer tells whether the writing worked. The destructor's later call does
        // nothing.
        if (!stream_) return false;
        bool ok = sink_->Flush();
        sink_.reset();
        // The sink is gone before its stream closes. fclose writes out what the C library still
        // buffers, so a full disk may show only here.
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
    explicit ProgressLines(PaneWriter& pane) : pane_(pane) {}
    void WritePiece(std::string_view piece) override {
        pane_.WritePiece(piece);
        pane_.Flush();
    }

  private:
    PaneWriter& pane_;
};

}  // namespace

void PaneWriter::WritePiece(std::string_view piece) {
    pending_.append(piece);
    // The size is tested after the append, so an insert can pass the limit by part of its last
    // piece: 1048570 bytes pending and a piece of 10 go out as one insert of 1048580.
    if (pending_.size() >= kInsertSize) Flush();
}

void PaneWriter::Clear() {
    pending_.clear();
    view_.ClearPane();
}

void PaneWriter::SetText(std::string_view text) {
    // Pending pieces belong to the text being replaced; kept, the next Flush would add them after
    // the new text.
    pending_.clear();
    view_.SetPaneText(text);
}

void PaneWriter::Flush() {
    if (pending_.empty()) return;
    view_.AppendToPane(pending_);
    pending_.clear();
}

void WindowLogic::Form_Load(const std::vector<std::string>& arguments) {
    // The two parts are joined as they stand, so the folder's text has to bring its own closing
    // separator.
    msOutputFileSpec = platform::GetDesktopFolder() + kOutputFileName;
    view_.ClearTree();
    // An empty KELVANE_NORMS counts as unset. A table that fails to load is told in a message and
    // the start goes on without it.
    if (const char* norms = std::getenv("KELVANE_NORMS"); norms && *norms) LoadNormalData(norms);
    if (const std::string line = platform::RawCommandLine(arguments); !line.empty()) {
        // The dialog's contract: a path from the command line stands where a
        // chosen one would.
        dialogs::gsOpenFileSpec = DropEnclosingQuotes(line);
        LoadC3dFile(dialogs::gsOpenFileSpec);
    }
}

WindowLogic::WindowLogic(WindowView& view) : view_(view), pane_(view) {
    // Where EventSetting yields no rule, the EventGroup rule holds.
    events_.Method = EventSetting(std::getenv("KELVANE_EVENTS")).value_or(c3d::EventMethod::EventGroup);
}

void WindowLogic::LoadC3dFile(const std::string& path) {
    // Advanced before the attempt, because the old trial is closed even when the new file fails to
    // open; its pictures are outdated either way. After a failure the tree, the pane and the boxes
    // stay empty.
    ++opening_;
    trial_.CloseC3dFile();
    pane_.Clear();
    view_.ClearTree();
    for (NameBox box : {NameBox::Group, NameBox::Param, NameBox::PointLabel, NameBox::AnalogLabel})
        view_.SetBoxText(box, "");

    const c3d::OpenResult code = trial_.OpenC3dFile(path);
    view_.SetCaption(CaptionAfterOpen(code, path));
    if (code != c3d::kOpenOk) {
        view_.ShowMessage(c3d::OpenResultMessage(code));
        return;
    }
    // The rule belongs to the window and not to the trial, so it is applied again to each trial
    // that opens.
    c3d::ApplyEventChoice(trial_, events_);
    view_.FillTree(BuildParamOutline(trial_));
    if (std::string missing = FramesMissingText(trial_); !missing.empty()) {
        // Makes a sentence of the text: its first character becomes a capital T and a period ends
        // it. The test for empty text keeps index 0 valid.
        missing[0] = 'T';
        view_.ShowMessage(missing + ".");
    }
}

bool WindowLogic::CheckFileOpen() {
    if (trial_.IsOpen()) return true;
    view_.ShowMessage(kNotOpenMessage);
    return false;
}

void WindowLogic::ReportFrame(const std::function<void(text::ReportSink&)>& report) {
    // Declared outside the block below so that it outlives the tee, which holds a plain pointer to
    // its sink. If the file cannot be created, that pointer is null, the report still reaches the
    // pane, and Close gives the false that brings up the message at the end.
    std::optional<OutputFile> file;
    if (writeToFile_) file.emplace(msOutputFileSpec);
    pane_.Clear();
    {
        // The window's WriteOutput: every piece to the pane and, while the
        // output file is open, to the file.
        text::TeeSink WriteOutput(pane_, file ? file->Sink() : nullptr);
        WriteOutput.SetDecimalSeparator(decimalSeparator_);
        report(WriteOutput);
    }
    // Asked only after the report has read the trial, so that a change during the reading counts
    // too.
    if (trial_.FileChanged()) {
        // Nothing of a report made from a changed file stays.
        pane_.Clear();
        if (file) {
            // Closed before it is removed, since some platforms refuse to delete an open file.
            file->Close();
            platform::RemoveFile(msOutputFileSpec);
        }
        DropChangedTrial();
        return;
    }
    // The last pieces go in before a message can come up, so the whole report stands behind it.
    pane_.Flush();
    if (file && !file->Close()) view_.ShowMessage("The output file " + msOutputFileSpec + " could not be written.");
}

void WindowLogic::DropChangedTrial() {
    const std::string message = CloseTrialIfChanged(trial_);
    // An empty message means that the trial stays, and with it the tree, the caption and opening_.
    // The pane is left to the caller: ReportFrame empties it, while the GCD command keeps its
    // progress lines.
    if (message.empty()) return;
    ++opening_;
    view_.ClearTree();
    view_.SetCaption(kDesignCaption);
    view_.ShowMessage(message);
}

void WindowLogic::cmdOpen_Click() {
    // The filter is a description and a pattern, each ended by a zero byte. The length is given
    // because a string made from the bare literal would stop at the first zero: 17 + 1 + 5 + 1 =
    // 24.
    const dialogs::OpenFileRequest request{
        view_.Owner(), std::string("C3D Files (*.c3d)\0*.c3d\0", 24), "",
        dialogs::kOfnFileMustExist | dialogs::kOfnPathMustExist | dialogs::kOfnHideReadOnly, "Kelvane"};
    // Cancel closes the window, also while a trial is open.
    if (const std::optional<std::string> chosen = view_.AskForFile(request))
        LoadC3dFile(*chosen);
    else
        cmdExit_Click();
}

void WindowLogic::RunReport(std::string_view name, bool tagEvents) {
    if (!CheckFileOpen()) return;
    const ReportEntry& report = CatalogueReport(name);
    ReportInputs inputs;
    inputs.tagEvents = tagEvents;
    // Only the boxes that the report lists are read; the other inputs keep their defaults. Both
    // label boxes fill the one label field, so if a report listed both, the later would win.
    for (ReportInput input : report.inputs) {
        switch (input) {
            case ReportInput::Group: inputs.group = view_.BoxText(NameBox::Group); break;
            case ReportInput::Param: inputs.param = view_.BoxText(NameBox::Param); break;
            case ReportInput::PointLabel: inputs.label = view_.BoxText(NameBox::PointLabel); break;
            case ReportInput::AnalogLabel: inputs.label = view_.BoxText(NameBox::AnalogLabel); break;
        }
    }
    // Asked before the frame starts, so a refused report leaves the output file of the one before
    // it untouched.
    if (const std::string refused = report.refusal(trial_, inputs); !refused.empty()) return pane_.SetText(refused);
    ReportFrame([&](text::ReportSink& out) { report.write(trial_, inputs, out); });
}

// The names are keys of the report catalogue. The commands with events run the same entries as
// their plain forms, "points" and "analog", and differ only in tagEvents.
void WindowLogic::cmdShowHeaderInfo_Click() { RunReport("header"); }
void WindowLogic::cmdShowParameterHeader_Click() { RunReport("param-header"); }
void WindowLogic::cmdShowAllGroups_Click() { RunReport("groups"); }
void WindowLogic::cmdShowAllGroupsAndAllParams_Click() { RunReport("all-params"); }
void WindowLogic::cmdShowMatchingGroupAndAllParams_Click() { RunReport("group"); }
void WindowLogic::cmdShowMatchingGroupAndMatchingParam_Click() { RunReport("param"); }
void WindowLogic::cmdShowPointLabels_Click() { RunReport("labels"); }
void WindowLogic::cmdShowPointData_Click() { RunReport("points"); }
void WindowLogic::cmdShowPointDataWithEvents_Click() { RunReport("points", true); }
void WindowLogic::cmdShowAnalogData_Click() { RunReport("analog"); }
void WindowLogic::cmdShowAnalogDataWithEvents_Click() { RunReport("analog", true); }
void WindowLogic::cmdShowStrikeOffEvents_Click() { RunReport("events"); }
void WindowLogic::cmdShowSingleValueStrikeOffMeasures_Click() { RunReport("measures"); }
void WindowLogic::cmdShowNormalized_Click() { RunReport("normalized"); }

void WindowLogic::cmdWriteGcdFiles_Click() {
    if (!CheckFileOpen()) return;
    if (const std::string refused = GcdFilesRefusal(trial_); !refused.empty()) {
        view_.ShowMessage(refused);
        return pane_.SetText(refused);
    }
    // Progress goes to the pane only, whatever chkOut says.
    pane_.SetText("");
    gait::TrialSplines splines(trial_);
    gait::clsGcdCalcs calcs(splines);
    ProgressLines progress(pane_);
    progress.SetDecimalSeparator(decimalSeparator_);
    // Starts as false in every run, so it does not carry over from one command to the next.
    bool yesToAll = false;
    const GcdRunResult run = WriteGcdFiles(calcs, view_.QuestionBox(), view_.Owner(), yesToAll, progress);
    if (run.Cancelled) cmdExit_Click();
    if (run.FileChanged) DropChangedTrial();
}

std::vector<PlotMenuEntry> WindowLogic::tre_PlotMenu(const std::vector<std::string>& nodePath) const {
    if (!trial_.IsOpen()) return {};
    return PlotMenuFor(nodePath);
}

std::vector<EventMenuEntry> WindowLogic::tre_EventMenu(const std::vector<std::string>& nodePath) const {
    if (!trial_.IsOpen()) return {};
    return EventMenuFor(nodePath, events_.Method);
}

void WindowLogic::ChooseEvents(c3d::EventMethod method) {
    // Stored before the check, so a rule chosen while no file is open still applies to the next
    // one opened.
    events_.Method = method;
    if (!CheckFileOpen()) return;
    ++opening_;
    c3d::ApplyEventChoice(trial_, events_);
    cmdShowStrikeOffEvents_Click();
}

std::optional<PlotToShow> WindowLogic::OpenPlot(const plot::PlotRequest& request) {
    if (!CheckFileOpen()) return std::nullopt;
    if (const std::string refusal = PlotRefusal(trial_, request); !refusal.empty()) {
        view_.ShowMessage(refusal);
        return std::nullopt;
    }
    const std::string& path = trial_.Trial().OpenC3dFileSpec;
    return PlotToShow{request,
                      path,
                      PlotTitle(request, path),
                      PictureFileName(request, path),
                      request.Kind != plot::PlotKind::OverTime,
                      opening_};
}

plot::PlotContent WindowLogic::BuildPlot(const PlotToShow& shown) const {
    // Draws from the trial open now and does not compare Opening, so the caller must know that the
    // picture still belongs to it, as ChooseNormalData checks. The normal data are those in use at
    // this moment, not those at OpenPlot.
    plot::PlotContent content = plot::BuildPlot(trial_, shown.Request, shown.Path);
    if (norms_ && shown.TakesNormalData)
        plot::AddNormalData(content, trial_, *norms_, platform::Utf8Text(platform::Utf8Path(normsPath_).filename()));
    return content;
}

std::optional<plot::PlotContent> WindowLogic::ChooseNormalData(const PlotToShow& shown, void* owner) {
    const dialogs::OpenFileRequest request{
        owner, std::string("Normal data (*.csv)\0*.csv\0", 26), "",
        dialogs::kOfnFileMustExist | dialogs::kOfnPathMustExist | dialogs::kOfnHideReadOnly, "Normal data"};
    const std::optional<std::string> chosen = view_.AskForFile(request);
    // The order matters: Cancel stops before anything is read, and the file is loaded before the
    // picture's age is tested. With Opening 3 and opening_ 4 the new normal data are in use for
    // later pictures, and only this redraw is left out.
    if (!chosen || !LoadNormalData(*chosen) || shown.Opening != opening_ || !trial_.IsOpen()) return std::nullopt;
    return BuildPlot(shown);
}

bool WindowLogic::LoadNormalData(const std::string& path) {
    std::string reason;
    // Read into a local first, so that a failure leaves norms_ and normsPath_ as they were, still
    // naming the same table.
    std::optional<clinic::NormalData> norms = ReadNormalDataFile(path, reason);
    if (!norms) {
        view_.ShowMessage("The normal data could not be read from " + path + ": " + reason + ".");
        return false;
    }
    norms_ = std::move(norms);
    normsPath_ = path;
    return true;
}

std::vector<TreeMenuEntry> WindowLogic::tre_Menu(const std::vector<std::string>& nodePath) const {
    return TreeMenu(tre_PlotMenu(nodePath), tre_EventMenu(nodePath));
}

std::optional<PlotToShow> WindowLogic::tre_MenuChosen(const TreeMenuEntry& entry) {
    if (const auto* request = std::get_if<plot::PlotRequest>(&entry.Choice)) return OpenPlot(*request);
    // The choice is taken to be one of two kinds; std::get would throw on a third.
    ChooseEvents(std::get<c3d::EventMethod>(entry.Choice));
    return std::nullopt;
}

NodeCommand WindowLogic::SelectNode() {
    const NodeChoice choice = ChooseForNode(view_.SelectedNodePath());
    // The pairs refer to the strings inside choice and do not copy them. A name the node does not
    // give leaves its box as it is, whereas a name that is present but empty clears it.
    const std::pair<NameBox, const std::optional<std::string>&> boxes[] = {
        {NameBox::Group, choice.group},
        {NameBox::Param, choice.param},
        {NameBox::PointLabel, choice.pointLabel},
        {NameBox::AnalogLabel, choice.analogLabel},
    };
    for (const auto& [box, text] : boxes)
        if (text) view_.SetBoxText(box, *text);
    return choice.command;
}

void WindowLogic::tre_Click() { SelectNode(); }

void WindowLogic::tre_DblClick() {
    // SelectNode fills the boxes first, and the command then reads the names back from them
    // through RunReport.
    switch (SelectNode()) {
        case NodeCommand::GroupAndAllParams: return cmdShowMatchingGroupAndAllParams_Click();
        case NodeCommand::GroupAndParam: return cmdShowMatchingGroupAndMatchingParam_Click();
        case NodeCommand::PointData: return cmdShowPointData_Click();
        case NodeCommand::AnalogData: return cmdShowAnalogData_Click();
        case NodeCommand::None: return;
    }
}

}  // namespace app
