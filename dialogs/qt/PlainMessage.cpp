/*
 * Shows one message in a modal box; the request's default zeros give a lone OK, no icon and no
 * time-out.
 */
#include "dialogs/qt/PlainMessage.h"

#include "dialogs/qt/QtMessageBox.h"

namespace dialogs {

void ShowPlainMessage(QWidget* owner, std::string_view message) {
    MsgBoxRequest request;
    request.owner = owner;
    request.title = "Kelvane";
    request.prompt = message;
    bool timedOut = false;
    QtMessageBoxService().Show(request, timedOut);
}

}  // namespace dialogs
