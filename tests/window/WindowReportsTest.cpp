// Every report button against the command line's report of the same file,
// and the output file's protocol around it.
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "platform/FileView.h"
#include "tests/support/Fixtures.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using testsupport::ClickButton;
using testsupport::ModalAnswer;

// One press of a button: the texts typed into its boxes beforehand and the command whose output it
// has to match.
struct ButtonCase {
    const char* button;
    std::vector<std::string> cliArgs;  // the file's path goes after the command name
    std::vector<std::pair<const char*, std::string>> typed;
};

// Each report button, with the boxes it reads, and the kelvane-cli command
// that writes the same report; lookups that fail are among them.
std::vector<ButtonCase> ReportCases(const std::string& point, const std::string& analog) {
    // The odd blanks and letter case go to both sides unchanged, so trimming and matching have to
    // agree between window and command line. The cases of one button stand together, which the
    // test without an open file relies on.
    return {
        {"cmdShowHeaderInfo", {"header"}, {}},
        {"cmdShowParameterHeader", {"param-header"}, {}},
        {"cmdShowAllGroups", {"groups"}, {}},
        {"cmdShowAllGroupsAndAllParams", {"all-params"}, {}},
        {"cmdShowMatchingGroupAndAllParams", {"group", " point "}, {{"txtGroup", " point "}}},
        {"cmdShowMatchingGroupAndAllParams", {"group", "NOSUCH"}, {{"txtGroup", "NOSUCH"}}},
        {"cmdShowMatchingGroupAndMatchingParam",
         {"param", "Point", " rate"},
         {{"txtGroup", "Point"}, {"txtParam", " rate"}}},
        {"cmdShowMatchingGroupAndMatchingParam", {"param", "POINT", ""}, {{"txtGroup", "POINT"}, {"txtParam", ""}}},
        {"cmdShowMatchingGroupAndMatchingParam",
         {"param", "NOSUCH", "RATE"},
         {{"txtGroup", "NOSUCH"}, {"txtParam", "RATE"}}},
        {"cmdShowPointLabels", {"labels"}, {}},
        {"cmdShowStrikeOffEvents", {"events"}, {}},
        {"cmdShowSingleValueStrikeOffMeasures", {"measures"}, {}},
        {"cmdShowPointData", {"points", point}, {{"txtPointLabel", point}}},
        {"cmdShowPointData", {"points", "nosuch"}, {{"txtPointLabel", "nosuch"}}},
        {"cmdShowPointDataWithEvents", {"points", point, "--events"}, {{"txtPointLabel", point}}},
        {"cmdShowAnalogData", {"analog", analog}, {{"txtAnalogLabel", analog}}},
        {"cmdShowAnalogData", {"analog", "nosuch"}, {{"txtAnalogLabel", "nosuch"}}},
        {"cmdShowAnalogDataWithEvents", {"analog", analog, "--events"}, {{"txtAnalogLabel", analog}}},
        {"cmdShowNormalized", {"normalized", " " + point + " "}, {{"txtPointLabel", " " + point + " "}}},
        {"cmdShowNormalized", {"normalized", "nosuch"}, {{"txtPointLabel", "nosuch"}}},
    };
}

// The walking fixture: three points, four analog channels of ten samples,
// 300 frames, the worked example's events (one left, one right stride).
std::vector<uint8_t> WalkWithAnalog() {
    c3dwriter::C3dWriter w = testsupport::AnalogTrial();
    w.frameCount = 300;
    // The number of frames is stated twice, in the writer's own count and in POINT:FRAMES. The old
    // parameter is removed first so that the group does not hold two of that name.
    w.RemoveParameter("POINT", "FRAMES");
    w.AddInts("POINT", "FRAMES", {300});
    w.AddEvents(testsupport::WorkedExampleEvents());
    return w.Build();
}

class WindowReports : public WindowTest {
  protected:
    void RunAll(const std::string& file, const std::string& point, const std::string& analog) {
        // Each case is copied because its arguments are changed below.
        for (ButtonCase c : ReportCases(point, analog)) {
            // Boxes that a case does not name keep the text of earlier cases, so a report must not
            // depend on a box missing from its entry.
            for (const auto& [box, text] : c.typed) Type(box, text);
            // The path goes in at index 1: group and NOSUCH become group, path, NOSUCH.
            c.cliArgs.insert(c.cliArgs.begin() + 1, file);
            ExpectLikeCli(c.button, c.cliArgs);
        }
    }
};

TEST_F(WindowReports, EveryButtonWritesTheCommandLineReport) {
    const std::string file = WriteTrial("walk.c3d", WalkWithAnalog());
    Start({file});
    // The box has to be ticked from the start, or this run would not cover the output file; the
    // unticked state has its own test.
    ASSERT_TRUE(Control<QCheckBox>("chkOut").isChecked());
    RunAll(file, "RHEE", "EMG3");
}

TEST_F(WindowReports, BundledSampleTrial) {
    const std::string file = KELVANE_SAMPLES "/walk_sample.c3d";
    Start({file});
    // A second reader opens the sample only to learn a point label and an analog label that really
    // occur in it.
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(file), c3d::kOpenOk);
    RunAll(file, trial.PointLabels()(1), trial.AnalogLabels()(1));
}

TEST_F(WindowReports, ReturnPressesTheFocusedButton) {
    const std::string file = WriteTrial("walk.c3d", WalkWithAnalog());
    Start({file});
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Cleared in each round, or the report of the key before would pass for this one.
        Control<platform::qt::ReportPane>("txt").Clear();
        auto& button = Control<QAbstractButton>("cmdShowHeaderInfo");
        button.setFocus();
        QTest::keyClick(&button, static_cast<Qt::Key>(key));
        EXPECT_EQ(PaneText(), testsupport::RunCli({"header", file}).out) << key;
    }
}

// The same cases run with the box cleared, so the pane still has to match while no report goes to
// the file.
TEST_F(WindowReports, UntickedLeavesTheOutputFileAlone) {
    const std::string file = WriteTrial("walk.c3d", WalkWithAnalog());
    Start({file});
    Control<QCheckBox>("chkOut").setChecked(false);
    RunAll(file, "LTOE", "EMG1");
}

TEST_F(WindowReports, WithoutAnOpenFileEveryReportRefuses) {
    Start();
    std::vector<std::string> buttons;
    // Drops repeats only when they are neighbours, which is enough for the order of the table.
    for (const ButtonCase& c : ReportCases("LTOE", "EMG1"))
        if (buttons.empty() || buttons.back() != c.button) buttons.push_back(c.button);
    // This button has no entry in the table, but it needs an open file like the others.
    buttons.push_back("cmdWriteGcdFiles");
    for (const std::string& button : buttons) {
        SCOPED_TRACE(button);
        // Has to exist before the click, because a message box holds up the click until it is
        // answered.
        ModalAnswer answer(OkTimes(1));
        Click(button.c_str());
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].text, "A C3D file is not open.  You must open one first.");
        EXPECT_EQ(answer.Seen()[0].title, "Kelvane");
        EXPECT_EQ(answer.Seen()[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(answer.Seen()[0].buttons, QStringList{"OK"});
        EXPECT_EQ(answer.Seen()[0].format, Qt::PlainText) << "the double blanks stay";
        // A refusal leaves no trace: neither text in the pane nor an output file.
        EXPECT_EQ(PaneText(), "");
        EXPECT_FALSE(OutputExists());
    }
}

TEST_F(WindowReports, ATrialThatChangesWhileReadIsClosedAndItsReportDropped) {
    // Touching mapped pages beyond the end of a shortened file faults the process, so the guard
    // goes in before the trial is opened.
    platform::InstallMappingGuard();
    const std::string file = WriteTrial("walk.c3d", testsupport::Widened(testsupport::LongWalk({})).Build());
    Start({file});
    ASSERT_TRUE(Control<QCheckBox>("chkOut").isChecked());
    // Cut only after the window has opened the trial. The rest of the page that holds the new end
    // still reads as zeros, so the trial has to reach pages beyond it for the read to fault.
    std::filesystem::resize_file(file, 2000);
    Type("txtPointLabel", "LHEE");
    {
        // The inner block ends this answerer before the second one below is set up.
        ModalAnswer answer(OkTimes(1));
        Click("cmdShowPointData");
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].text, "The file changed while it was being read.");
    }
    EXPECT_EQ(PaneText(), "");
    EXPECT_FALSE(OutputExists());
    // An empty tree shows that the trial was closed, and the next button confirms it by refusing.
    EXPECT_EQ(Control<QTreeWidget>("tre").topLevelItemCount(), 0);
    ModalAnswer answer(OkTimes(1));
    Click("cmdShowHeaderInfo");
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_EQ(answer.Seen()[0].text, "A C3D file is not open.  You must open one first.");
}

TEST_F(WindowReports, OutputFileThatCannotBeWrittenIsReportedOnce) {
    const std::string file = WriteTrial("walk.c3d", WalkWithAnalog());
    std::filesystem::create_directory(OutputFile());  // in the way of the file
    Start({file});
    const testsupport::CliResult cli = testsupport::RunCli({"header", file});
    // Ready for two boxes although one is expected: a wrong second box would be answered and
    // counted instead of blocking the test.
    ModalAnswer answer(OkTimes(2));
    Click("cmdShowHeaderInfo");
    // The failed file must not cost the user the report, which still reaches the pane in full.
    EXPECT_EQ(PaneText(), cli.out);
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_EQ(answer.Seen()[0].text.toStdString(), "The output file " + OutputFile() + " could not be written.");
    // A refusal opens no output file, so there is nothing to report.
    Type("txtGroup", "NOSUCH");
    Click("cmdShowMatchingGroupAndAllParams");
    EXPECT_EQ(PaneText(), "group not found");
    EXPECT_EQ(answer.Seen().size(), 1u);
}

TEST_F(WindowReports, WithoutADesktopTheOutputFileIsInTheCurrentFolder) {
    // Removed before the window starts. The call deletes a folder only when it is empty and throws
    // otherwise.
    std::filesystem::remove(Desktop());
    Start();
    // A bare name without a folder is taken relative to the current folder.
    EXPECT_EQ(Window().OutputFileSpec(), "Kelvane_Output.txt");
}

}  // namespace
}  // namespace windowtest
