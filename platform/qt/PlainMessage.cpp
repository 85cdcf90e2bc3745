/*
 * Reads the message as Latin-1, one character per byte, so a UTF-8 "é" would show as two
 * characters.
 */
#include "platform/qt/PlainMessage.h"

#include <QMessageBox>

namespace platform::qt {

void ShowPlainMessage(QWidget* owner, std::string_view message) {
    QMessageBox box(QMessageBox::NoIcon, "Kelvane",
                    QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())), QMessageBox::Ok,
                    owner);
    box.exec();
}

}  // namespace platform::qt
