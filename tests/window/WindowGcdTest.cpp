// The GCD command: progress in the pane, the overwrite question with each of
// its answers, and Cancel ending the program.
#include <QCheckBox>
#include <filesystem>

#include "gait/clsGcdCalcs.h"
#include "tests/support/Fixtures.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using testsupport::BoxAnswer;
using testsupport::ClickButton;
using testsupport::ModalAnswer;
using testsupport::PressEscape;

// LayOldFiles copies this text by its length, 21 bytes, so a change here needs the same change
// there.
constexpr const char* kOld = "an earlier GCD file\r\n";

class WindowGcd : public WindowTest {
  protected:
    // The worked example: a left and a right stride.
    void SetUp() override {
        WindowTest::SetUp();
        file_ = WriteTrial("walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
        // The trial is opened here apart from the window, to work out the expected file names from
        // its valid strides. Their order matters: the tests expect the output lines in the order
        // of gcdFiles_.
        c3d::modKelvane trial;
        ASSERT_EQ(trial.OpenC3dFile(file_), c3d::kOpenOk);
        for (const c3d::ValidStride& s : trial.Trial().Events.ValidStrides)
            gcdFiles_.push_back(gait::GcdFileName(file_, s.Side, s.Number));
        // The tests use indexes 0 and 1 without a check, so another count stops them here.
        ASSERT_EQ(gcdFiles_.size(), 2u);
    }
    // WriteTrial takes a name within the test's folder, so the path is cut to its last part. The
    // old file then lies beside the trial, where the command will write.
    void LayOldFiles() {
        for (const std::string& name : gcdFiles_)
            WriteTrial(std::filesystem::path(name).filename().string(), std::vector<uint8_t>(kOld, kOld + 21));
    }
    std::string Question(const std::string& name) const {
        return "The GCD file named '" + name +
               "' already exists.  Other GCD files for other cycles or the other limb may also exist.  Do you wish "
               "to overwrite this file or all these files?";
    }
    // An empty file does not count as replaced, so a write that left nothing behind would fail the
    // test.
    bool Replaced(int i) const {
        const std::string bytes = testsupport::ReadFileBytes(gcdFiles_[i]);
        return !bytes.empty() && bytes != kOld;
    }
    std::string file_;
    std::vector<std::string> gcdFiles_;
};

TEST_F(WindowGcd, NewFilesAreWrittenWithoutAQuestion) {
    Start({file_});
    // No answers are queued, as no box is expected.
    ModalAnswer answer({});
    Click("cmdWriteGcdFiles");
    EXPECT_TRUE(answer.Seen().empty());
    EXPECT_EQ(PaneText(), "Output: " + gcdFiles_[0] + "\r\nOutput: " + gcdFiles_[1] + "\r\nDone.\r\n");
    EXPECT_TRUE(Replaced(0) && Replaced(1));
    EXPECT_FALSE(OutputExists()) << "the GCD command never uses the output file";
}

TEST_F(WindowGcd, OverwriteQuestionAnswers) {
    const struct {
        std::string name;
        std::deque<BoxAnswer> answers;
        int questions;
        std::string pane;  // "O1"/"O2" stand for the two Output lines
        bool replaced[2];
        bool windowOpen;
    } cases[] = {
        {"Yes each time", {ClickButton("Yes"), ClickButton("Yes")}, 2, "O1O2Done.", {true, true}, true},
        {"Yes to All", {ClickButton("Yes to All")}, 1, "O1O2Done.", {true, true}, true},
        {"Yes, then Cancel", {ClickButton("Yes"), ClickButton("Cancel")}, 2, "O1Cancelled.", {true, false}, false},
        {"Cancel", {ClickButton("Cancel")}, 1, "Cancelled.", {false, false}, false},
        {"Escape", {PressEscape()}, 1, "Cancelled.", {false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have replaced the files or closed the window, so both are made anew.
        LayOldFiles();
        Start({file_});
        // The answers must be waiting before the click, because a modal box holds up Click until
        // it is answered.
        ModalAnswer answer(c.answers);
        Click("cmdWriteGcdFiles");
        // Stops before the loop below could index past the boxes seen.
        ASSERT_EQ(static_cast<int>(answer.Seen().size()), c.questions);
        for (int i = 0; i < c.questions; ++i) {
            const testsupport::SeenBox& box = answer.Seen()[i];
            EXPECT_EQ(box.title, "Writing GCD file");
            EXPECT_EQ(box.text.toStdString(), Question(gcdFiles_[i]));
            EXPECT_EQ(box.buttons, (QStringList{"Yes", "Yes to All", "Cancel"}));
            EXPECT_EQ(box.icon, QMessageBox::Question);
            EXPECT_EQ(box.parent, &Window());
        }
        std::string pane = c.pane;
        // O2 is filled in before O1. The other way round, the path put in for O1 would stand
        // before O2, and a chance "O2" within it would be found first. "O1Cancelled." has no O2
        // and skips that step.
        for (int i : {1, 0}) {
            const std::string key = "O" + std::to_string(i + 1);
            if (const auto at = pane.find(key); at != std::string::npos)
                pane.replace(at, key.size(), "Output: " + gcdFiles_[i] + "\r\n");
        }
        EXPECT_EQ(PaneText(), pane + "\r\n");
        // After "Yes, then Cancel" the first file stays replaced: cancelling undoes nothing
        // already written.
        EXPECT_EQ(Replaced(0), c.replaced[0]);
        EXPECT_EQ(Replaced(1), c.replaced[1]);
        EXPECT_EQ(Window().isVisible(), c.windowOpen);
    }
}

// The message comes once in a box and once in the pane, where it stands without a line break or
// the closing "Done."
TEST_F(WindowGcd, NoValidStridesIsToldTwice) {
    const std::string still = WriteTrial("still.c3d", testsupport::SmallTrial().Build());
    Start({still});
    ModalAnswer answer(OkTimes(1));
    Click("cmdWriteGcdFiles");
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_EQ(answer.Seen()[0].text, "No valid stride events were found.");
    EXPECT_EQ(answer.Seen()[0].title, "Kelvane");
    EXPECT_EQ(PaneText(), "No valid stride events were found.");
}

}  // namespace
}  // namespace windowtest
