/*
 * Plays scripted answers into message boxes while the call that opened them is still blocked in
 * exec(). The timer ticks inside the box's own event loop. The first tick that finds a visible box
 * stamps it and records what it shows; once the front answer's delay has passed, that answer is
 * queued onto the box.
 */
#include "tests/dialogs/ModalAnswer.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

namespace testsupport {

namespace {
constexpr int kPollMs = 5;
constexpr const char* kSeenSince = "kelvaneTestSeenSince";
void Give(QMessageBox& box, const BoxAnswer& answer) {
    switch (answer.kind) {
        case BoxAnswer::Click:
            for (QAbstractButton* button : box.buttons())
                if (ShownCaption(button->text()) == answer.caption) return button->click();
            // Fails the test but still ends the box, so that exec() returns and the run goes on.
            ADD_FAILURE() << "the box has no button " << answer.caption.toStdString();
            box.reject();
            break;
        case BoxAnswer::Escape: QTest::keyClick(&box, Qt::Key_Escape); break;
        case BoxAnswer::Close: box.close(); break;
    }
}

}  // namespace

QString ShownCaption(QString caption) {
    // Doubled marks are parked as character 1 while single ones are removed: "Save && &Quit"
    // becomes "Save & Quit".
    caption.replace("&&", "\x01");
    caption.remove('&');
    caption.replace("\x01", "&");
    return caption;
}

ModalAnswer::ModalAnswer(std::deque<BoxAnswer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

void ModalAnswer::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With the script used up, a new box is not even recorded. The last check keeps a box from
    // taking a second answer while its first is still queued.
    if (!box || answers_.empty() || !box->isVisible() || box == answering_) return;
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    if (!box->property(kSeenSince).isValid()) {
        box->setProperty(kSeenSince, clock.elapsed());
        SeenBox seen{box->windowTitle(), box->text(), {}, box->icon(), box->parentWidget(), {}, box->textFormat()};
        if (box->defaultButton()) seen.defaultButton = ShownCaption(box->defaultButton()->text());
        for (QAbstractButton* button : box->buttons()) seen.buttons << ShownCaption(button->text());
        seen_.push_back(seen);
    }
    const BoxAnswer answer = answers_.front();
    // The delay counts from the first sight of the box, not from the answer before.
    if (clock.elapsed() - box->property(kSeenSince).toLongLong() < answer.afterMs) return;
    answers_.pop_front();
    // Queued, so that the poll goes on while whatever the answer opens is shown.
    answering_ = box;
    QMetaObject::invokeMethod(
        box,
        [this, box, answer] {
            answering_ = nullptr;
            Give(*box, answer);
        },
        Qt::QueuedConnection);
}

}  // namespace testsupport
