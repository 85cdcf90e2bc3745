#pragma once
// What the main window decides, apart from any toolkit: the open trial, the
// desktop output path and chkOut's state, the report frame, CheckFileOpen,
// LoadC3dFile, the tree's clicks and every command. It reaches the screen
// only through its WindowView; each toolkit's window forwards its clicks here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/PictureNames.h"
#include "app/window/EventMenu.h"
#include "app/window/PlotMenu.h"
#include "app/window/TreeMenu.h"
#include "app/window/WindowDecisions.h"
#include "app/window/WindowView.h"
#include "c3d/modKelvane.h"
#include "clinic/NormalData.h"
#include "plot/PlotContent.h"
#include "text/ReportSink.h"

namespace app {

// The pane as a report sink: the pieces collect and go into the view in large
// inserts.
class PaneWriter final : public text::ReportSink {
  public:
    explicit PaneWriter(WindowView& view) : view_(view) {}
    ~PaneWriter() override { Flush(); }
    PaneWriter(const PaneWriter&) = delete;
    PaneWriter& operator=(const PaneWriter&) = delete;

    void WritePiece(std::string_view piece) override;
    // Empties the pane, drops what is pending and repaints.
    void Clear();
    // The pane's whole text becomes exactly this (no line end is added).
    void SetText(std::string_view text);
    // Adds what is pending at the end of the pane.
    void Flush();

  private:
    WindowView& view_;
    std::string pending_;
};

// A picture the view hosts in a window of its own.
struct PlotToShow {
    plot::PlotRequest Request;
    std::string Path;      // the trial's file
    std::string Title;     // UTF-8
    std::string SaveName;  // the picture's file name that saving proposes, beside the trial; UTF-8
    // The picture draws against normal data (per stride, the report): its
    // window offers its "Normal data..." item.
    bool TakesNormalData = false;
    int Opening = 0;  // which of the trial's opens and rules of events it is drawn from
};

class WindowLogic {
  public:
    // KELVANE_EVENTS (standard, any or found) chooses the rule that gives every
    // trial it opens its events.
    explicit WindowLogic(WindowView& view);

    // Sets the output path, empties the tree, reads the normal data that
    // KELVANE_NORMS names and opens the file the command line names (its
    // arguments, one path).
    void Form_Load(const std::vector<std::string>& arguments);
    void Form_Unload() { trial_.CloseC3dFile(); }

    // Opens the file and refreshes the window.
    void LoadC3dFile(const std::string& path);
    // True when a file is open; otherwise tells the user so.
    bool CheckFileOpen();

    void cmdOpen_Click();
    void cmdExit_Click() { view_.Close(); }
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
    // The pictures a right click on the node offers; none while no file is
    // open. nodePath: the texts from the top-level node down to it.
    std::vector<PlotMenuEntry> tre_PlotMenu(const std::vector<std::string>& nodePath) const;
    // The rules a right click on the EVENT group's node offers, the chosen
    // one marked; none while no file is open.
    std::vector<EventMenuEntry> tre_EventMenu(const std::vector<std::string>& nodePath) const;
    // The open trial, and every trial opened after it, takes the events of
    // the rule; the events report then shows them.
    void ChooseEvents(c3d::EventMethod method);
    c3d::EventMethod ChosenEvents() const { return events_.Method; }
    // The picture to show; nothing when no file is open or the trial cannot
    // give it, and the user has been told why.
    std::optional<PlotToShow> OpenPlot(const plot::PlotRequest& request);
    // The whole menu a right click (or the context-menu key) on the node
    // shows: its pictures, then its rules.
    std::vector<TreeMenuEntry> tre_Menu(const std::vector<std::string>& nodePath) const;
    // Does what the chosen line says: a rule re-reads the trial's events, a
    // picture is returned (as OpenPlot) for the view to show.
    std::optional<PlotToShow> tre_MenuChosen(const TreeMenuEntry& entry);
    // What the window of the picture OpenPlot just gave draws: per stride
    // and in the report against the normal data in use, when there are some.
    plot::PlotContent BuildPlot(const PlotToShow& shown) const;

    // The lab's normal data (a table of `kelvane-cli norms`), kept for the
    // session: KELVANE_NORMS names them at start, the "Normal data..." item of
    // a picture's window chooses others. A file that cannot be read or is not
    // such a table is told, and the normal data in use stay.
    bool LoadNormalData(const std::string& path);
    // Asks for the file in a dialog over owner (the picture's window); once
    // read, the picture drawn anew against them. Nothing on Cancel, for a
    // file refused, or when the trial the picture shows has since given way
    // to another open or rule of events (the later pictures take them).
    std::optional<plot::PlotContent> ChooseNormalData(const PlotToShow& shown, void* owner);
    // "" while none are in use.
    const std::string& NormalDataPath() const { return normsPath_; }

    // The decimal separator of the reports' numbers: the user's locale's, as
    // the program's start reads it; a period unless told.
    void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }

    // chkOut: on at start; the view tells each change.
    void SetWriteToFile(bool ticked) { writeToFile_ = ticked; }
    bool WriteToFile() const { return writeToFile_; }
    const std::string& OutputFileSpec() const { return msOutputFileSpec; }
    const c3d::modKelvane& Trial() const { return trial_; }

  private:
    // Copies the selected node's names into the boxes; the command a
    // double-click then runs.
    NodeCommand SelectNode();
    // Steps 2 to 5 of every report: the output file when chkOut is ticked,
    // the pane cleared once, the report written to both, the file closed.
    void ReportFrame(const std::function<void(text::ReportSink&)>& report);
    // After a command read the trial: a file that changed meanwhile closes
    // it, empties the tree, resets the caption and tells the user.
    void DropChangedTrial();
    // The catalogue's report of that name over the boxes' texts: refused in
    // the pane, else run in the report frame.
    void RunReport(std::string_view name, bool tagEvents = false);

    WindowView& view_;
    PaneWriter pane_;
    c3d::modKelvane trial_;
    std::string msOutputFileSpec;
    bool writeToFile_ = true;
    char decimalSeparator_ = '.';
    c3d::EventChoice events_;
    int opening_ = 0;  // counts the opens and the changes of rule, so that a picture knows its trial
    std::optional<clinic::NormalData> norms_;
    std::string normsPath_;
};

}  // namespace app
