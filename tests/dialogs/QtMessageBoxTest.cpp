/*
 * Checks that MsgBoxPlus, run on the Qt service, shows the right box and turns the way it was
 * closed into a caption. The call blocks until the box is gone, so each test arranges the ending
 * first: a ModalAnswer script, a single-shot timer or the time-out itself. Afterwards it compares
 * the returned text and, where one was recorded, the box as it looked. The time-out is passed by
 * reference and can be changed by the call, so some tests read it back.
 */
#include "dialogs/qt/QtMessageBox.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/dialogs/ModalAnswer.h"

namespace {

using testsupport::BoxAnswer;
using testsupport::ClickButton;
using testsupport::CloseBox;
using testsupport::ModalAnswer;
using testsupport::PressEscape;

// One button set with the captions given for it, the answers to play in order and the caption the
// call must return.
struct BoxCase {
    int buttons;
    std::vector<std::string> captions;
    std::deque<BoxAnswer> answers;
    std::string expected;
};

// Reads only the set and the captions of the case. Callers that arm their own answers leave the
// other two fields empty.
std::string Ask(const BoxCase& c, int& timeoutMs, QWidget* owner, int options = 32) {
    dialogs::QtMessageBoxService service;
    // A set with fewer than three captions gets "unused" for the rest, so a button shown by
    // mistake stands out in the caption check.
    const auto caption = [&](std::size_t i) { return i < c.captions.size() ? c.captions[i] : std::string("unused"); };
    return dialogs::MsgBoxPlus(service, owner, c.buttons, "Writing GCD file", "Overwrite it?", options, caption(0),
                               caption(1), caption(2), timeoutMs);
}

// Escape and closing count as the button that backs out: "Cancel" in set 3, "Stop" in set 1, "Give
// up" in set 5, and the only button in set 0.
TEST(QtMessageBox, AnswersMapToTheCaptionsOfTheSet) {
    const BoxCase cases[] = {
        {3, {"Yes", "Yes to All", "Cancel"}, {ClickButton("Yes")}, "Yes"},
        {3, {"Yes", "Yes to All", "Cancel"}, {ClickButton("Yes to All")}, "Yes to All"},
        {3, {"Yes", "Yes to All", "Cancel"}, {ClickButton("Cancel")}, "Cancel"},
        {3, {"Yes", "Yes to All", "Cancel"}, {PressEscape()}, "Cancel"},
        {3, {"Yes", "Yes to All", "Cancel"}, {CloseBox()}, "Cancel"},
        {0, {"Fine"}, {ClickButton("Fine")}, "Fine"},
        {0, {"Fine"}, {PressEscape()}, "Fine"},
        {1, {"Go", "Stop"}, {PressEscape()}, "Stop"},
        {2, {"Abort it", "Again", "Skip"}, {ClickButton("Skip")}, "Skip"},
        {2, {"Abort it", "Again", "Skip"}, {ClickButton("Abort it")}, "Abort it"},
        // Without a Cancel button the box cannot be closed but by a button.
        {4, {"Sure", "Never"}, {CloseBox(), PressEscape(), ClickButton("Never")}, "Never"},
        {5, {"Retry", "Give up"}, {PressEscape()}, "Give up"},
        {5, {"Retry", "Give up"}, {ClickButton("Retry")}, "Retry"},
        {2, {"Abort it", "Again", "Skip"}, {ClickButton("Again")}, "Again"},
    };
    for (const BoxCase& c : cases) {
        QWidget owner;
        // Made anew for each case, so that answers left over from one box cannot reach the next.
        ModalAnswer answer(c.answers);
        int timeoutMs = 0;
        EXPECT_EQ(Ask(c, timeoutMs, &owner), c.expected) << c.buttons << " " << c.expected;
        // One box gives one record however many answers it takes. The set 4 case plays three: the
        // box stays open through Close and Escape, and the click on "Never" ends it.
        ASSERT_EQ(answer.Seen().size(), 1u);
        const testsupport::SeenBox& seen = answer.Seen().front();
        EXPECT_EQ(seen.title, "Writing GCD file");
        EXPECT_EQ(seen.text, "Overwrite it?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.parent, &owner);
        QStringList captions;
        for (const std::string& caption : c.captions) captions << QString::fromStdString(caption);
        EXPECT_EQ(seen.buttons, captions) << "captions in the set's order, no others";
    }
}

// The icon and the default button are chosen independently in one number: 48 | 0x200 gives the
// warning icon and makes the third button the default, while values without 0x100 or 0x200 keep
// the first.
TEST(QtMessageBox, IconAndDefaultButtonFollowTheOptions) {
    const struct {
        int options;
        QMessageBox::Icon icon;
        QString defaultButton;
    } cases[] = {
        {0, QMessageBox::NoIcon, "Yes"},
        {16, QMessageBox::Critical, "Yes"},
        {32 | 0x100, QMessageBox::Question, "Yes to All"},
        {48 | 0x200, QMessageBox::Warning, "Cancel"},
        {64, QMessageBox::Information, "Yes"},
    };
    for (const auto& c : cases) {
        // Clicks "Yes" whatever the default is; only the look of the box matters here, so the
        // returned caption is not compared.
        ModalAnswer answer({ClickButton("Yes")});
        int timeoutMs = 0;
        Ask({3, {"Yes", "Yes to All", "Cancel"}, {}, ""}, timeoutMs, nullptr, c.options);
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen().front().icon, c.icon) << c.options;
        EXPECT_EQ(answer.Seen().front().defaultButton, c.defaultButton) << c.options;
    }
}

// Under Qt::AutoText the "<b>" in this path could be taken as markup and vanish from the screen.
// The box's text() returns the string as set either way, so the check of the format is the one
// that catches this.
TEST(QtMessageBox, TextsShowAsWritten) {
    const std::string prompt = "The GCD file named '/data/<b>trial/walk.gcd' already exists.  Overwrite it?";
    dialogs::QtMessageBoxService service;
    ModalAnswer answer({ClickButton("Yes")});
    int timeoutMs = 0;
    dialogs::MsgBoxPlus(service, nullptr, 3, "Writing <i>GCD</i> file", prompt, 32, "Yes", "Yes to All", "Cancel",
                        timeoutMs);
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_EQ(answer.Seen()[0].text.toStdString(), prompt);
    EXPECT_EQ(answer.Seen()[0].format, Qt::PlainText) << "no markup is taken from a path";
}

// The captions passed in never appear on these boxes; they serve only as results, so "OK" in set 7
// returns "A".
TEST(QtMessageBox, SetsAboveFiveShowTheSystemsButtons) {
    const struct {
        int buttons;
        QStringList shown;
        QString pressed;
        std::string expected;
    } cases[] = {
        // Cancel answers as the second caption does outside Yes, No, Cancel;
        // the system's other results map to no caption.
        {6, {"Cancel", "Try Again", "Continue"}, "Cancel", "B"},
        {6, {"Cancel", "Try Again", "Continue"}, "Try Again", ""},
        {6, {"Cancel", "Try Again", "Continue"}, "Continue", ""},
        {7, {"OK"}, "OK", "A"},
    };
    for (const auto& c : cases) {
        ModalAnswer answer({ClickButton(c.pressed)});
        int timeoutMs = 0;
        EXPECT_EQ(Ask({c.buttons, {"A", "B", "C"}, {}, ""}, timeoutMs, nullptr), c.expected) << c.pressed.toStdString();
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].buttons, c.shown);
    }
}

TEST(QtMessageBox, ReturnPressesTheFocusedButton) {
    dialogs::QtMessageBoxService service;
    int timeoutMs = 0;
    // Fires inside the box's event loop, after the call below has opened it. ModalAnswer has no
    // answer that presses Return.
    QTimer::singleShot(50, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Yes to All") {
                // Moves the focus off the first button, so the result shows that Return follows
                // the focus.
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            }
    });
    EXPECT_EQ(dialogs::MsgBoxPlus(service, nullptr, 3, "Writing GCD file", "Overwrite it?", 32, "Yes", "Yes to All",
                                  "Cancel", timeoutMs),
              "Yes to All");
}

TEST(QtMessageBox, TimeOutClosesTheBox) {
    for (int buttons : {0, 1, 3, 5}) {
        // The empty script leaves the box alone, so only the time-out can end it. Nothing is
        // recorded either, which is why Seen() is empty although a box was shown.
        ModalAnswer none({});
        int timeoutMs = 100;
        EXPECT_EQ(Ask({buttons, {"A", "B", "C"}, {}, ""}, timeoutMs, nullptr), "TimedOut") << buttons;
        // A time-out that was honoured keeps its value; compare sets 2 and 4 below, where it comes
        // back as 0.
        EXPECT_EQ(timeoutMs, 100);
        EXPECT_EQ(none.Seen().size(), 0u);
    }
}

TEST(QtMessageBox, AnswerBeforeTheTimeOutWins) {
    ModalAnswer answer({ClickButton("B")});
    // A minute is far longer than the click needs, so the time-out cannot decide the result.
    int timeoutMs = 60000;
    EXPECT_EQ(Ask({1, {"A", "B"}, {}, ""}, timeoutMs, nullptr), "B");
}

TEST(QtMessageBox, SetsTwoAndFourIgnoreTheTimeOut) {
    for (int buttons : {2, 4}) {
        // The box is still open well after the time-out would have closed it.
        ModalAnswer answer({ClickButton("B", 400)});
        // Runs out 350 ms before the click, so a set that honoured it would return "TimedOut"
        // instead of "B".
        int timeoutMs = 50;
        EXPECT_EQ(Ask({buttons, {"A", "B", "C"}, {}, ""}, timeoutMs, nullptr), "B") << buttons;
        EXPECT_EQ(timeoutMs, 0);
    }
}

}  // namespace
