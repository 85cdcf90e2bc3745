#pragma once
// Answers the modal boxes a call is about to show: arm it before the call
// that runs exec(). It polls for the active modal message box, records what
// the box shows, and gives the next scripted answer.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <vector>

namespace testsupport {

struct BoxAnswer {
    enum Kind { Click, Escape, Close };
    Kind kind = Click;
    QString caption;  // the button to click, as shown (without "&")
    int afterMs = 0;  // how long the box stays open before the answer
};

inline BoxAnswer ClickButton(const QString& caption, int afterMs = 0) { return {BoxAnswer::Click, caption, afterMs}; }
inline BoxAnswer PressEscape() { return {BoxAnswer::Escape, {}, 0}; }
inline BoxAnswer CloseBox(int afterMs = 0) { return {BoxAnswer::Close, {}, afterMs}; }

struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;  // captions in the order shown
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    QString defaultButton;
    Qt::TextFormat format = Qt::AutoText;
};

class ModalAnswer {
  public:
    // With no answers left, a box is left open (a test that did not expect
    // it fails by its own checks or its ctest time-out).
    explicit ModalAnswer(std::deque<BoxAnswer> answers);
    const std::vector<SeenBox>& Seen() const { return seen_; }

  private:
    void Poll();

    std::deque<BoxAnswer> answers_;
    std::vector<SeenBox> seen_;
    QTimer timer_;
    QMessageBox* answering_ = nullptr;  // the box whose answer is on its way
};

// The caption as shown: "&&" is one "&", a single "&" marks a mnemonic.
QString ShownCaption(QString caption);

}  // namespace testsupport
