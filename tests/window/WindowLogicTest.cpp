// The window's logic against a scripted view, without any widget: what it
// asks of the screen for each command, the report frame and the output file,
// the outline it hands to the tree, and the tree's clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/reports/PlotRefusal.h"
#include "app/window/WindowLogic.h"
#include "clinic/NormalData.h"
#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

using app::NameBox;

// The screen as a script: what the logic shows is recorded, what it reads is
// set by the test.
class ScriptedView final : public app::WindowView {
  public:
    // Clears are counted so that a test can tell one clear before a report from several.
    void ClearPane() override {
        pane.clear();
        ++paneClears;
    }
    // Replaces the whole pane and counts neither as a clear nor as an append.
    void SetPaneText(std::string_view bytes) override { pane.assign(bytes); }
    void AppendToPane(std::string_view bytes) override {
        pane.append(bytes);
        ++appends;
    }
    void ClearTree() override { tree.clear(); }
    void FillTree(const app::ParamOutline& outline) override { tree = outline; }
    // The path runs from the group down to the clicked node, such as POINT, LABELS, RHEE; an empty
    // path means that no node is selected.
    std::vector<std::string> SelectedNodePath() const override { return selected; }
    // A box that no test has filled reads as empty. The lookup uses find because operator[] would
    // insert an entry and is not available in a const method.
    std::string BoxText(NameBox box) const override {
        const auto found = boxes.find(box);
        return found == boxes.end() ? "" : found->second;
    }
    void SetBoxText(NameBox box, const std::string& text) override { boxes[box] = text; }
    void ShowMessage(const std::string& message) override { messages.push_back(message); }
    dialogs::MessageBoxService& QuestionBox() override { return questions; }
    // The view's own address serves as the owner, so a test can check that a file dialog was asked
    // for on behalf of this view.
    void* Owner() override { return this; }
    void SetCaption(const std::string& text) override { caption = text; }
    // Keeps each request for later checks and answers with the file set in advance; no value
    // stands for Cancel. The answer stays the same until the test changes it.
    std::optional<std::string> AskForFile(const dialogs::OpenFileRequest& request) override {
        asked.push_back(request);
        return chosen;
    }
    void Close() override { closed = true; }

    std::string pane;
    int paneClears = 0;
    int appends = 0;
    app::ParamOutline tree;
    std::vector<std::string> selected;
    std::map<NameBox, std::string> boxes;
    std::vector<std::string> messages;
    dialogs::ScriptedMessageBox questions{{}};
    std::string caption = "Kelvane";
    std::optional<std::string> chosen;
    std::vector<dialogs::OpenFileRequest> asked;
    bool closed = false;
};

// Compared as a whole, including the two blanks between the sentences.
constexpr const char* kNotOpen = "A C3D file is not open.  You must open one first.";

class WindowLogicTest : public ::testing::Test {
  protected:
    // Home and configuration folders point into a temporary directory, so the tests stay away from
    // the user's own files. The fixture's members, logic_ among them, are built before SetUp runs,
    // so the new HOME counts for what is looked up from here on.
    void SetUp() override {
        ::setenv("HOME", home_.Path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_.Path() / ".config").c_str(), 1);
        // The output file belongs on the desktop, and copy_file and an ordinary open for writing
        // do not create a missing folder.
        std::filesystem::create_directory(home_.Path() / "Desktop");
    }
    std::string Output() const { return testsupport::ReadFileBytes(logic_.OutputFileSpec()); }
    std::string Trial(const std::string& name, const std::vector<uint8_t>& bytes) { return files_.Write(name, bytes); }

    testsupport::TempDir home_;
    testsupport::TempDir files_;
    // Has to be declared before logic_, which takes it in its initializer. Members are built in
    // this order and destroyed in reverse, so the view outlives the logic.
    ScriptedView view_;
    app::WindowLogic logic_{view_};
};

TEST_F(WindowLogicTest, PaneWriterSendsLargePiecesAndEndsLines) {
    {
        // The inner block ends this writer's life, which is how the flush at its end is tested
        // with "last" still waiting.
        app::PaneWriter pane(view_);
        pane.WritePiece("Left  ");
        pane.WriteLine("row");
        pane.WriteLine("");
        EXPECT_EQ(view_.pane, "") << "nothing reaches the pane before a flush";
        pane.Flush();
        EXPECT_EQ(view_.pane, "Left  row\r\n\r\n");
        pane.WritePiece("last");
    }
    EXPECT_EQ(view_.pane, "Left  row\r\n\r\nlast") << "the writer flushes when it ends";
    app::PaneWriter pane(view_);
    // The line is still in the writer when Clear comes, so Clear has to drop what is waiting as
    // well as what is shown; otherwise a later flush would bring it back.
    pane.WriteLine("dropped");
    pane.Clear();
    EXPECT_EQ(view_.pane, "");
    // The text shows at once, without the flush that WriteLine needs.
    pane.SetText("group not found");
    EXPECT_EQ(view_.pane, "group not found");
    // The flushes above were counted too, so the count starts again for the long report.
    view_.appends = 0;
    for (int i = 0; i < 200000; ++i) pane.WriteLine("0123456789");
    pane.Flush();
    // Each line is 10 digits and the two bytes of CR LF, so 200000 lines make 2,400,000 bytes. In
    // three appends that is 800,000 bytes apiece on average.
    EXPECT_EQ(view_.pane.size(), std::string("group not found").size() + 200000 * 12);
    EXPECT_LE(view_.appends, 3) << "a long report goes in a few large pieces";
}

// A trial cut short opens, and says once which frame it ends at.
TEST_F(WindowLogicTest, ATrialCutShortOpensAndTellsWhereItEnds) {
    c3dwriter::Layout layout;
    // Build also fills in the layout, whose dataOffset tells where the frames begin in the bytes.
    std::vector<uint8_t> bytes = testsupport::AnalogTrial().Build(&layout);
    const std::string whole = Trial("whole.c3d", bytes);
    // A frame takes 3 points of 4 two-byte values, 24 bytes, and 4 channels of 10 two-byte
    // samples, 80 bytes. Two frames are 208 bytes, so 209 remain after the data's start.
    bytes.resize(layout.dataOffset + 2 * (3 * 4 * 2 + 4 * 10 * 2) + 1);  // 2 frames of 5, and a byte of the third
    const std::string cut = Trial("cut.c3d", bytes);
    // The whole trial opens without a message, so the one below comes from the cut and not from
    // the trial's content.
    logic_.LoadC3dFile(whole);
    EXPECT_TRUE(view_.messages.empty());
    logic_.LoadC3dFile(cut);
    // The frame named is the one the file breaks off in, not the last complete one, which is frame
    // 2.
    EXPECT_EQ(view_.messages, std::vector<std::string>{"The file ends at frame 3 of 5."});
    EXPECT_EQ(view_.caption, cut);
    // Both groups still reach the tree, because the cut falls in the frames and leaves the
    // parameters whole.
    EXPECT_EQ(view_.tree.size(), 2u);
}

TEST_F(WindowLogicTest, FailedOpenAfterAGoodOneLeavesNothingOpen) {
    const std::string good = Trial("good.c3d", testsupport::AnalogTrial().Build());
    const std::string bad = files_.Write("bad.c3d", std::string("not a C3D file"));
    // The argument comes in quotation marks, and the caption below shows that they are taken off
    // before the file is opened.
    logic_.Form_Load({"\"" + good + "\""});
    EXPECT_EQ(view_.caption, good);
    EXPECT_EQ(view_.tree.size(), 2u) << "POINT and ANALOG";
    EXPECT_TRUE(view_.messages.empty());

    // The boxes and the pane are filled first, so that finding them empty afterwards proves the
    // failed open cleared them.
    view_.boxes = {
        {NameBox::Group, "g"}, {NameBox::Param, "p"}, {NameBox::PointLabel, "l"}, {NameBox::AnalogLabel, "a"}};
    view_.pane = "an earlier report";
    logic_.LoadC3dFile(bad);
    // The number of messages is checked, not the wording.
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.caption, "Kelvane") << "no caption names a file that is not open";
    EXPECT_TRUE(view_.tree.empty());
    EXPECT_EQ(view_.pane, "");
    for (const auto& [box, text] : view_.boxes) EXPECT_EQ(text, "");

    // Every report command now refuses, touching neither pane nor file.
    files_.Write("before", std::string("earlier"));
    // Without an overwrite option copy_file throws when the target exists, so this line also
    // requires that nothing above has created the output file.
    std::filesystem::copy_file(files_.Path() / "before", logic_.OutputFileSpec());
    view_.messages.clear();
    view_.pane = "kept";
    logic_.cmdShowHeaderInfo_Click();
    logic_.cmdShowPointData_Click();
    logic_.cmdWriteGcdFiles_Click();
    // Three commands, three times the same refusal, and no other message in between.
    EXPECT_EQ(view_.messages, (std::vector<std::string>(3, kNotOpen)));
    EXPECT_EQ(view_.pane, "kept");
    EXPECT_EQ(Output(), "earlier");
}

TEST_F(WindowLogicTest, ReportFrameWritesTheFileOnlyWhileTicked) {
    const std::string file = Trial("trial.c3d", testsupport::AnalogTrial().Build());
    logic_.Form_Load({file});
    // The command line's output for the same file is the expected text, so window and command line
    // are held to the same bytes.
    const std::string groups = testsupport::RunCli({"groups", file}).out;
    // The ticked pass comes first; the file is set back to "earlier" in each pass, so nothing the
    // first one wrote can be mistaken for the second one's.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        files_.Write("before", std::string("earlier"));
        std::filesystem::copy_file(files_.Path() / "before", logic_.OutputFileSpec(),
                                   std::filesystem::copy_options::overwrite_existing);
        logic_.SetWriteToFile(ticked);
        view_.paneClears = 0;
        logic_.cmdShowAllGroups_Click();
        EXPECT_EQ(view_.pane, groups);
        EXPECT_EQ(view_.paneClears, 1) << "the pane is cleared once, before the report";
        // While ticked the file holds the report alone: "earlier" is replaced, not added to.
        EXPECT_EQ(Output(), ticked ? groups : "earlier");
        // A refused lookup shows its refusal alone and leaves the file as it was.
        std::filesystem::copy_file(files_.Path() / "before", logic_.OutputFileSpec(),
                                   std::filesystem::copy_options::overwrite_existing);
        view_.boxes[NameBox::Group] = "NOSUCH";
        // In the ticked pass this shows that the lookup comes before the file is touched: a
        // refusal must not empty or overwrite the last report.
        logic_.cmdShowMatchingGroupAndAllParams_Click();
        EXPECT_EQ(view_.pane, "group not found");
        EXPECT_EQ(Output(), "earlier");
    }
}

TEST_F(WindowLogicTest, OpenAsksForAC3dFileAndCancelCloses) {
    const std::string file = Trial("trial.c3d", testsupport::AnalogTrial().Build());
    view_.chosen = file;
    logic_.cmdOpen_Click();
    ASSERT_EQ(view_.asked.size(), 1u);
    // Refers to an element of view_.asked. The second click below pushes another request, which
    // may move the elements, so it must not be used after that.
    const dialogs::OpenFileRequest& request = view_.asked[0];
    EXPECT_EQ(request.owner, &view_);
    // The length is given because the text holds NUL characters, and a string made from the
    // pointer alone would end at the first. 17 + 1 characters and 5 + 1 make 24.
    EXPECT_EQ(request.filter, std::string("C3D Files (*.c3d)\0*.c3d\0", 24));
    EXPECT_EQ(request.initialFolder, "");
    EXPECT_EQ(request.flags, 0x1804u);
    EXPECT_EQ(request.title, "Kelvane");
    EXPECT_EQ(view_.caption, file);
    EXPECT_TRUE(logic_.Trial().IsOpen());
    EXPECT_FALSE(view_.closed);

    // An empty choice is the view's Cancel; the trial opened before does not keep the program
    // running.
    view_.chosen.reset();
    logic_.cmdOpen_Click();
    EXPECT_TRUE(view_.closed) << "Cancel in the open dialog ends the program";
}

TEST_F(WindowLogicTest, OutlineHoldsGroupsParametersAndOnlyPointAndAnalogLabels) {
    c3dwriter::C3dWriter w = testsupport::AnalogTrial();
    // This group has a parameter named LABELS as well, so the name alone must not be enough to
    // list labels under it.
    w.AddGroup("MODEL", "not a label group");
    w.AddStrings("MODEL", "LABELS", {"Not", "Labels"});
    const std::string file = Trial("outline.c3d", w.Build());
    logic_.Form_Load({file});
    // The outline is flattened to one line per group, so a single comparison covers names, order
    // and nesting. Labels stand in quotation marks, which would make stray blanks visible.
    std::string outline;
    for (const app::OutlineGroup& group : view_.tree) {
        outline += group.Record.Name + ":";
        for (const app::OutlineParameter& parameter : group.Parameters) {
            outline += " " + parameter.Name;
            for (const std::string& label : parameter.Labels) outline += " '" + label + "'";
            // The position reads the parameter's own record again.
            EXPECT_EQ(logic_.Trial().ReadParamRecord(parameter.Position).Name, parameter.Name);
        }
        outline += "\n";
    }
    EXPECT_EQ(outline,
              "POINT: USED RATE FRAMES LABELS 'LHEE' 'RHEE' 'LTOE' SCALE\n"
              "ANALOG: LABELS 'EMG1' 'EMG2' 'EMG3' 'EMG4' DESCRIPTIONS\n"
              "MODEL: LABELS\n");
}

TEST_F(WindowLogicTest, TreeClicksFillTheBoxesAndDoubleClicksRunTheReport) {
    const std::string file = Trial("trial.c3d", testsupport::AnalogTrial().Build());
    logic_.Form_Load({file});
    // The values g, q, p and a are what the boxes hold before the click, so a row that repeats one
    // says the click leaves that box alone. Choosing ANALOG empties the parameter box but keeps
    // both label boxes.
    const struct {
        std::vector<std::string> path;
        std::string group, param, point, analog;
        std::vector<std::string> cli;  // the report a double-click runs; none when empty
    } cases[] = {
        {{"ANALOG"}, "ANALOG", "", "p", "a", {"group", file, "ANALOG"}},
        {{"POINT", "RATE"}, "POINT", "RATE", "p", "a", {"param", file, "POINT", "RATE"}},
        {{"POINT", "LABELS", "RHEE"}, "g", "q", "RHEE", "a", {"points", file, "RHEE"}},
        {{"ANALOG", "LABELS", "EMG3"}, "g", "q", "p", "EMG3", {"analog", file, "EMG3"}},
        {{"MODEL", "LABELS", "Not"}, "g", "q", "p", "a", {}},
        {{}, "g", "q", "p", "a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.empty() ? "no node" : c.path.back());
        // A double-click is tried without a click before it, so tre_DblClick has to fill the boxes
        // by itself before it runs the report.
        for (const bool twice : {false, true}) {
            // Boxes and pane are set anew for each try, so no value left by the one before can
            // pass for a result.
            view_.boxes = {
                {NameBox::Group, "g"}, {NameBox::Param, "q"}, {NameBox::PointLabel, "p"}, {NameBox::AnalogLabel, "a"}};
            view_.pane = "before";
            view_.selected = c.path;
            twice ? logic_.tre_DblClick() : logic_.tre_Click();
            EXPECT_EQ(view_.boxes[NameBox::Group], c.group);
            EXPECT_EQ(view_.boxes[NameBox::Param], c.param);
            EXPECT_EQ(view_.boxes[NameBox::PointLabel], c.point);
            EXPECT_EQ(view_.boxes[NameBox::AnalogLabel], c.analog);
            // The pane changes for a double-click on a node with a report; a single click, or a
            // node without one, leaves "before" standing.
            EXPECT_EQ(view_.pane, twice && !c.cli.empty() ? testsupport::RunCli(c.cli).out : "before");
        }
    }
}

}  // namespace

TEST_F(WindowLogicTest, PlotsOpenOnlyFromAnOpenTrialThatHoldsThemAndAreTitledByLabelAndFile) {
    const plot::PlotRequest report{plot::PlotKind::Report, ""};
    // These checks have to come before the first load, while no trial is open.
    EXPECT_TRUE(logic_.tre_PlotMenu({"POINT"}).empty()) << "no menu while no file is open";
    EXPECT_FALSE(logic_.OpenPlot(report));
    // A single message in the list also shows that asking for the menu was silent; the refused
    // plot alone speaks.
    EXPECT_EQ(view_.messages, std::vector<std::string>{kNotOpen});

    const std::string still = Trial("still.c3d", testsupport::AnalogTrial().Build());
    const std::string walk = Trial("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    // The second row finds LHEE from " lhee ", whatever the case and the blanks around it, while
    // the title keeps the text as typed: hence two blanks before the dash.
    const struct {
        std::string file;
        plot::PlotRequest request;
        std::string title;  // "" when refused
    } cases[] = {
        {still, {plot::PlotKind::OverTime, "EMG2"}, "EMG2 - still.c3d"},
        {still, {plot::PlotKind::OverTime, " lhee "}, " lhee  - still.c3d"},
        {still, {plot::PlotKind::OverTime, "NOPE"}, ""},
        {still, {plot::PlotKind::Normalized, "LHEE"}, ""},  // no strides
        {still, report, ""},
        {walk, {plot::PlotKind::Normalized, "RHEE"}, "RHEE per stride - walk.c3d"},
        {walk, {plot::PlotKind::Normalized, "EMG1"}, ""},  // not a point label
        {walk, report, "Gait report - walk.c3d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.Label + " in " + c.file);
        logic_.LoadC3dFile(c.file);
        EXPECT_FALSE(logic_.tre_PlotMenu({"POINT"}).empty());
        // Cleared after the load, so what is counted below comes from OpenPlot.
        view_.messages.clear();
        const std::optional<app::PlotToShow> shown = logic_.OpenPlot(c.request);
        if (c.title.empty()) {
            EXPECT_FALSE(shown);
            ASSERT_EQ(view_.messages.size(), 1u) << "a refusal is told";
            // The window tells the refusal in the words PlotRefusal gives for the same trial and
            // request, so the two cannot drift apart.
            EXPECT_EQ(view_.messages[0], app::PlotRefusal(logic_.Trial(), c.request));
            continue;
        }
        ASSERT_TRUE(shown);
        EXPECT_TRUE(view_.messages.empty());
        EXPECT_EQ(shown->Title, c.title);
        // The plot keeps the full path, though its title shows the file's name alone.
        EXPECT_EQ(shown->Path, c.file);
        EXPECT_EQ(shown->Request.Kind, c.request.Kind);
    }
    // A Latin-1 label is shown as its characters; only the file's name, not its folder.
    EXPECT_EQ(app::PlotTitle({plot::PlotKind::OverTime,
                              "H\xFC"
                              "fte"},
                             "/lab/2024/k\xC3\xA4the.c3d"),
              "H\xC3\xBC"
              "fte - k\xC3\xA4the.c3d");
}

TEST_F(WindowLogicTest, TheEventGroupsNodeChoosesTheRuleOfTheTrialsEvents) {
    EXPECT_TRUE(logic_.tre_EventMenu({"EVENT"}).empty()) << "no menu while no file is open";
    // Short names the EVENT group's own convention does not read.
    const c3dwriter::C3dWriter w = testsupport::ShortNamesWalk();
    logic_.LoadC3dFile(Trial("short.c3d", w.Build()));
    EXPECT_TRUE(logic_.tre_EventMenu({"POINT"}).empty());
    // The rules belong to the group's own node; a parameter below it offers none.
    EXPECT_TRUE(logic_.tre_EventMenu({"EVENT", "LABELS"}).empty());
    // The group's name is matched without regard to case. The list is a copy, so its Chosen marks
    // stay as they are now, while its Method values serve for the choices below.
    const auto entries = logic_.tre_EventMenu({"event"});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].Chosen);
    // The trial opens all the same under the EVENT group's rule, with no valid stride found.
    EXPECT_EQ(logic_.Trial().Trial().Events.ValidStrideCount, 0);

    logic_.ChooseEvents(entries[1].Method);
    EXPECT_EQ(logic_.Trial().Trial().Events.ValidStrideCount, 2);
    // rfind with position 0 looks at the start of the text alone, so this asks whether the pane
    // begins with the line; the rest of the report is left open.
    EXPECT_EQ(view_.pane.rfind("Events by the writers' conventions: 7 of 7 records (short names 7)\r\n", 0), 0u)
        << view_.pane.substr(0, 80);
    // The menu is asked for again because the entries above still carry the old mark.
    EXPECT_TRUE(logic_.tre_EventMenu({"EVENT"})[1].Chosen);
    // The next trial opened takes the chosen rule's events too; back to the EVENT group's, none.
    logic_.LoadC3dFile(Trial("again.c3d", w.Build()));
    EXPECT_EQ(logic_.Trial().Trial().Events.ValidStrideCount, 2);
    logic_.ChooseEvents(entries[0].Method);
    EXPECT_EQ(logic_.Trial().Trial().Events.ValidStrideCount, 0);
    // Under the EVENT group's own rule the report begins with its first line; the line about
    // conventions comes with the other rule.
    EXPECT_EQ(view_.pane.rfind("TotalCount:", 0), 0u) << "no line added";
}

TEST_F(WindowLogicTest, TheTreesMenuListsTheNodesPicturesThenItsRulesAndDoesTheChosenLine) {
    logic_.LoadC3dFile(Trial("short.c3d", testsupport::ShortNamesWalk().Build()));
    const std::vector<app::TreeMenuEntry> menu = logic_.tre_Menu({"EVENT"});
    // One picture and three rules, which is why rule i stands at place i + 1 in the loop below.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].Caption, "Gait report");
    // Checked has three states: no value for a line that cannot be ticked, otherwise true or
    // false.
    EXPECT_EQ(menu[0].Checked, std::nullopt) << "a picture is not checkable";
    const std::vector<app::EventMenuEntry> rules = logic_.tre_EventMenu({"EVENT"});
    for (std::size_t i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(menu[i + 1].Caption, rules[i].Caption);
        // An optional without a value never equals a bool, so this also requires that each rule
        // can be ticked.
        EXPECT_EQ(menu[i + 1].Checked, rules[i].Chosen);
        EXPECT_EQ(menu[i + 1].SeparatorBefore, i == 0) << "one separator between pictures and rules";
    }
    EXPECT_FALSE(app::TreeMenu({}, rules).front().SeparatorBefore) << "none before rules alone";

    // menu[2] is the second rule, behind the one picture. Choosing it takes effect at once, as the
    // two checks below show, and gives back no plot.
    EXPECT_FALSE(logic_.tre_MenuChosen(menu[2])) << "a rule shows no picture";
    EXPECT_EQ(logic_.ChosenEvents(), c3d::EventMethod::AnyWriter);
    EXPECT_EQ(logic_.tre_Menu({"EVENT"})[2].Checked, true);
    // The line comes from the menu built before the rule was chosen. It now succeeds because the
    // new rule finds strides, without which a report is refused.
    const std::optional<app::PlotToShow> shown = logic_.tre_MenuChosen(menu[0]);
    ASSERT_TRUE(shown) << "the gait report of the strides the chosen rule gives";
    EXPECT_EQ(shown->Title, "Gait report - short.c3d");
    for (const app::TreeMenuEntry& entry : logic_.tre_Menu({"POINT", "LABELS", "LHEE"}))
        EXPECT_EQ(entry.Checked, std::nullopt) << entry.Caption << ": a label offers pictures only";
}

// A table of normal data for the walk's heel markers (LHEE and RHEE pool as HEE): X only.
std::string HeelNorms() {
    // The curve has the same mean and deviation throughout, and 120 has an exact float value, so
    // HeelBand can test a single point for equality after the table has gone through text and
    // back.
    clinic::MeanAndSd curve;
    curve.Mean.fill(120.0f);
    curve.Sd.fill(4.0f);
    return clinic::NormsCsv({{"HEE", 1, curve, 12, 4}});
}

// The picture per stride draws the table's band: its label, its n, its X.
bool HeelBand(const plot::PlotContent& content) {
    // get_if gives null when the content is another kind of picture, so that case counts as no
    // band instead of throwing.
    const auto* curves = std::get_if<plot::NormalizedModel>(&content);
    if (!curves || !curves->Band) return false;
    const plot::NormBand& band = *curves->Band;
    // Index 25 is the middle of the curve's 51 points, at 50 %. An empty second component confirms
    // that a table for X alone draws nothing for the others.
    return band.Label == "HEE" && band.Strides == 12 && band.Components[0] && band.Components[0]->Mean[25] == 120.0f &&
           !band.Components[1];
}

TEST_F(WindowLogicTest, KelvaneNormsGivesThePicturesPerStrideAndTheReportTheirBandAndABadTableIsTold) {
    const std::string walk = Trial("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    const std::string norms = files_.Write("norms.csv", HeelNorms());
    const std::string table = HeelNorms();
    const struct {
        std::string file;
        std::string message;  // "" when read
    } cases[] = {
        {norms, ""},
        {files_.Write("other.csv", "label,side\nHEE,Left\n"),
         "line 1: not a normal-data table (its header is not \"label,component,percent,mean,sd,strides,trials\")"},
        {files_.Write("short.csv", table.substr(0, table.find("\nHEE,X,10,"))),
         "line 6: the last curve ends before 100 %"},
        {(files_.Path() / "missing.csv").string(), "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ::setenv("KELVANE_NORMS", c.file.c_str(), 1);
        // Each case gets a logic of its own, so normal data read in one cannot linger in the next.
        // The view is shared, so its messages are cleared as well.
        app::WindowLogic logic(view_);
        view_.messages.clear();
        // The variable is needed while this runs and is removed right after, so later cases and
        // tests do not find it. The pictures built below must rely on what was read here.
        logic.Form_Load({walk});
        ::unsetenv("KELVANE_NORMS");
        EXPECT_TRUE(logic.Trial().IsOpen()) << "the trial opens whatever the normal data";
        const std::optional<app::PlotToShow> perStride = logic.OpenPlot({plot::PlotKind::Normalized, "RHEE"});
        const std::optional<app::PlotToShow> report = logic.OpenPlot({plot::PlotKind::Report, ""});
        const std::optional<app::PlotToShow> overTime = logic.OpenPlot({plot::PlotKind::OverTime, "RHEE"});
        // The three plots are dereferenced from here on, so a missing one has to end the test.
        ASSERT_TRUE(perStride && report && overTime);
        EXPECT_TRUE(perStride->TakesNormalData && report->TakesNormalData);
        // A curve over time has no percent of the stride to lay the band against, so it does not
        // take normal data.
        EXPECT_FALSE(overTime->TakesNormalData);
        const plot::PlotContent reportContent = logic.BuildPlot(*report);
        // std::get throws when the content is not a report, which would fail the test as well.
        const bool profile = std::get<plot::ReportModel>(reportContent).Profile.has_value();
        if (c.message.empty()) {
            EXPECT_TRUE(view_.messages.empty());
            EXPECT_EQ(logic.NormalDataPath(), norms);
            EXPECT_TRUE(HeelBand(logic.BuildPlot(*perStride)));
            EXPECT_TRUE(profile) << "the report ends with the movement analysis profile";
            continue;
        }
        // The message is made of the file's path, the reason and a full stop. It is the one
        // message, so opening the three plots without a band adds none.
        EXPECT_EQ(view_.messages, std::vector<std::string>{"The normal data could not be read from " + c.file + ": " +
                                                           c.message + "."});
        // A table that fails leaves no path behind, so the path tells whether normal data are in
        // use.
        EXPECT_EQ(logic.NormalDataPath(), "");
        EXPECT_FALSE(HeelBand(logic.BuildPlot(*perStride)));
        EXPECT_FALSE(profile);
    }
}

TEST_F(WindowLogicTest, NormalDataChosenInThePlotWindowRedrawItsPictureAndHoldForTheSession) {
    const std::string walk = Trial("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    const std::string norms = files_.Write("norms.csv", HeelNorms());
    const std::string notNorms = files_.Write("walk.csv", "file,side\n");
    logic_.LoadC3dFile(walk);
    const std::optional<app::PlotToShow> shown = logic_.OpenPlot({plot::PlotKind::Normalized, "RHEE"});
    ASSERT_TRUE(shown);
    EXPECT_FALSE(HeelBand(logic_.BuildPlot(*shown)));
    // The address alone matters here: it is compared with the owner the dialog is given, and the
    // value is not used.
    int window = 0;  // the picture's window, as the view hands it over

    view_.chosen.reset();  // Cancel
    // Cancel gives back no picture and, as checked below, no message. Unlike in the open dialog,
    // it is an ordinary answer here.
    EXPECT_FALSE(logic_.ChooseNormalData(*shown, &window));
    ASSERT_EQ(view_.asked.size(), 1u);
    EXPECT_EQ(view_.asked[0].owner, &window) << "the dialog stands over the picture's window";
    // The length keeps the NUL characters in the text: 19 + 1 and 5 + 1 make 26.
    EXPECT_EQ(view_.asked[0].filter, std::string("Normal data (*.csv)\0*.csv\0", 26));
    EXPECT_EQ(view_.asked[0].title, "Normal data");
    EXPECT_TRUE(view_.messages.empty());

    view_.chosen = norms;
    // The new picture is returned instead of being sent to the view, so the caller redraws the
    // window that asked.
    const std::optional<plot::PlotContent> redrawn = logic_.ChooseNormalData(*shown, &window);
    ASSERT_TRUE(redrawn);
    EXPECT_TRUE(HeelBand(*redrawn));
    EXPECT_EQ(logic_.NormalDataPath(), norms);

    // A file that is not such a table is told; the normal data in use stay.
    view_.chosen = notNorms;
    EXPECT_FALSE(logic_.ChooseNormalData(*shown, &window));
    ASSERT_EQ(view_.messages.size(), 1u);
    // Compared up to the line number; the reason after it is checked where the table is read at
    // the start of the program.
    EXPECT_EQ(view_.messages[0].rfind("The normal data could not be read from " + notNorms + ": line 1: ", 0), 0u);
    EXPECT_EQ(logic_.NormalDataPath(), norms);

    // The next trial's pictures take them; the picture of the trial before is no longer drawn anew.
    logic_.LoadC3dFile(walk);
    view_.chosen = norms;
    // The same file loaded again still counts as another trial. The chosen table is a good one, so
    // the refusal is due to the outdated picture.
    EXPECT_FALSE(logic_.ChooseNormalData(*shown, &window));
    const std::optional<app::PlotToShow> next = logic_.OpenPlot({plot::PlotKind::Normalized, "LHEE"});
    ASSERT_TRUE(next);
    // The band comes from the table chosen for the earlier trial, without a new question.
    EXPECT_TRUE(HeelBand(logic_.BuildPlot(*next)));
    // A change of rule works out the trial's events anew, so a picture made before it is as
    // outdated as one from another trial, though the file stays open.
    logic_.ChooseEvents(c3d::EventMethod::AnyWriter);
    EXPECT_FALSE(logic_.ChooseNormalData(*next, &window)) << "drawn from the trial's events before";
}

TEST_F(WindowLogicTest, TheSeparatorTheProgramIsGivenReachesEveryNumberAsOnTheCommandLine) {
    const std::string walk = Trial("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    const std::string still = Trial("still.c3d", testsupport::AnalogTrial().Build());
    // Each row pairs a button with the command line that should give the same bytes. The button is
    // a pointer to a member function, so one loop can press them all.
    const struct {
        std::string file;
        void (app::WindowLogic::*click)();
        std::vector<std::string> cli;
    } cases[] = {
        {walk, &app::WindowLogic::cmdShowHeaderInfo_Click, {"header", walk}},
        {walk, &app::WindowLogic::cmdShowAllGroupsAndAllParams_Click, {"all-params", walk}},
        {walk, &app::WindowLogic::cmdShowPointData_Click, {"points", walk, "LHEE"}},
        {still, &app::WindowLogic::cmdShowAnalogDataWithEvents_Click, {"analog", still, "EMG1", "--events"}},
        {walk, &app::WindowLogic::cmdShowStrikeOffEvents_Click, {"events", walk}},
        {walk, &app::WindowLogic::cmdShowSingleValueStrikeOffMeasures_Click, {"measures", walk}},
        {walk, &app::WindowLogic::cmdShowNormalized_Click, {"normalized", walk, "LHEE"}},
    };
    // Set once before any trial is loaded, so it has to hold through the loads in the loop.
    logic_.SetDecimalSeparator(',');
    testsupport::CliTerminal commaLocale;
    commaLocale.decimalSeparator = ',';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cli[0]);
        logic_.Form_Load({c.file});
        // Both boxes are filled for all rows; a report takes the label it needs, as the command
        // lines above name it.
        view_.boxes = {{NameBox::PointLabel, "LHEE"}, {NameBox::AnalogLabel, "EMG1"}};
        (logic_.*c.click)();
        const std::string comma = testsupport::RunCli(c.cli, commaLocale).out;
        EXPECT_EQ(view_.pane, comma);
        // No test step ticks the file box here, so the file is written by default, with the same
        // separator as the pane.
        EXPECT_EQ(Output(), comma);
        const std::string period = testsupport::RunCli(c.cli).out;
        // Without this check a report free of decimals would pass whatever the separator did.
        EXPECT_NE(comma, period) << "the report has numbers with decimals";
        // A comma takes one byte for one period, so the columns keep their places; a difference in
        // length would mean that more than the separator changed.
        EXPECT_EQ(comma.size(), period.size());
    }
}
