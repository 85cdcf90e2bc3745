#include "dialogs/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "dialogs/Unattended.h"

namespace dialogs {

namespace {

QMessageBox::Icon IconOf(int options) {
    switch (options & 0x70) {
        case 16: return QMessageBox::Critical;
        case 32: return QMessageBox::Question;
        case 48: return QMessageBox::Warning;
        case 64: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

int QtMessageBoxService::Show(const MsgBoxRequest& request, bool& timedOut) {
    timedOut = false;
    if (const std::optional<int> answered = UnattendedResult(request)) return *answered;
    const std::vector<int> results = ButtonResults(request.buttons);
    const std::vector<std::string> captions = ShownCaptions(request);
    const std::size_t defaultIndex = (request.options >> 8) & 3;
    QMessageBox box(IconOf(request.options), Latin1(request.title), Latin1(request.prompt), QMessageBox::NoButton,
                    static_cast<QWidget*>(request.owner));
    // Texts are shown as written: no markup, blanks kept.
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // ActionRole keeps the buttons in the set's order; other roles are
        // reordered by the platform's button layout.
        buttons.push_back(box.addButton(Latin1(captions[i]), QMessageBox::ActionRole));
        if (results[i] == kResultCancel) box.setEscapeButton(buttons.back());
    }
    // Without a Cancel button the box keeps the system's ways: a lone OK is
    // also the Escape answer, the other sets cannot be closed but by a button.
    if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex]);

    QTimer timer;
    if (request.timeoutMs > 0) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.setInterval(request.timeoutMs);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(QDialog::Rejected);
        });
        timer.start();
    }
    box.exec();
    timer.stop();
    if (timedOut) return kResultNone;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return results[i];
    return kResultCancel;
}

}  // namespace dialogs
