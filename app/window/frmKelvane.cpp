/*
 * Carries out the window logic's requests on Qt widgets and passes the window's own events back to
 * it. Report text goes to the pane as bytes, while the boxes' texts are converted to and from
 * Latin-1. Form_Load has to run after construction: it records the built sizes, which Form_Resize
 * needs, and then starts the logic.
 */
#include "app/window/frmKelvane.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

#include "dialogs/qt/OpenFileDialog.h"
#include "dialogs/qt/PlainMessage.h"
#include "platform/qt/ReportPane.h"
#include "platform/qt/TreeOps.h"

namespace app {

namespace {
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// The controls do not exist while logic_ is built, so its constructor may keep the view but not
// call it.
frmKelvane::frmKelvane(QWidget* parent) : QWidget(parent), logic_(*this) {
    setWindowTitle(kDesignCaption);
    BuildControls();
}

frmKelvane::~frmKelvane() = default;

void frmKelvane::Form_Load(const std::vector<std::string>& arguments) {
    mlInitialFormWidth = width();
    mlInitialFormHeight = height();
    mlInitialTxtWidth = txt->width();
    mlInitialTxtHeight = txt->height();
    mlInitialTreHeight = tre->height();

    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
    tre->setRootIsDecorated(true);
    logic_.Form_Load(arguments);
}

void frmKelvane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmKelvane::Form_Resize() {
    if (mlInitialFormWidth == 0) return;  // the design sizes are not recorded yet
    // A size that would be negative is refused; that control keeps its size.
    const int paneWidth = width() - mlInitialFormWidth + mlInitialTxtWidth;
    // Reckoned from the design sizes, not the current ones, so repeated resizing adds up no error:
    // a form grown from 600 to 700 turns a pane of 400 into 500.
    const int paneHeight = height() - mlInitialFormHeight + mlInitialTxtHeight;
    const int treeHeight = height() - mlInitialFormHeight + mlInitialTreHeight;
    txt->resize(paneWidth >= 0 ? paneWidth : txt->width(), paneHeight >= 0 ? paneHeight : txt->height());
    if (treeHeight >= 0) tre->resize(tre->width(), treeHeight);
}

void frmKelvane::closeEvent(QCloseEvent* event) {
    // The QPointer is null once Qt has deleted the picture's window, so no stale pointer is used.
    if (plotWindow_) plotWindow_->close();
    logic_.Form_Unload();
    event->accept();
}

void frmKelvane::ClearPane() {
    txt->Clear();
    // Paints now rather than at the next turn of the event loop, which a long report would hold
    // up.
    txt->viewport()->repaint();
}

void frmKelvane::SetPaneText(std::string_view bytes) { txt->SetText(bytes); }
void frmKelvane::AppendToPane(std::string_view bytes) { txt->Append(bytes); }

void frmKelvane::ClearTree() { tre->clear(); }

std::vector<std::string> frmKelvane::SelectedNodePath() const {
    return platform::qt::NodePath(platform::qt::SelectedNode(*tre));
}

std::string frmKelvane::BoxText(NameBox box) const {
    return nameBoxes_[static_cast<int>(box)]->text().toLatin1().toStdString();
}

void frmKelvane::SetBoxText(NameBox box, const std::string& text) {
    nameBoxes_[static_cast<int>(box)]->setText(Latin1(text));
}

void frmKelvane::ShowMessage(const std::string& message) { dialogs::ShowPlainMessage(this, message); }

void frmKelvane::SetCaption(const std::string& caption) {
    // "[*]" in a caption is Qt's mark for unsaved changes; doubled it shows as written.
    setWindowTitle(QFile::decodeName(caption.c_str()).replace("[*]", "[*][*]"));
}

std::optional<std::string> frmKelvane::AskForFile(const dialogs::OpenFileRequest& request) {
    // The pointer must have been a QWidget* when it became void*, as Owner() makes sure; this
    // class has two bases, whose addresses can differ.
    QWidget* owner = request.owner ? static_cast<QWidget*>(request.owner) : this;
    dialogs::ShowOpenFileDialog(owner, request.filter, request.initialFolder, request.flags, request.title);
    if (!dialogs::gbOpenFileOK) return std::nullopt;
    return dialogs::gsOpenFileSpec;
}

}  // namespace app
