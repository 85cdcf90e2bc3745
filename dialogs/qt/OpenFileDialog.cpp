/*
 * Asks for a file and leaves the answer in the open-file globals. ShowOpenFileDialog packs its
 * arguments into a request, gives it to the stored chooser and passes the path, or nothing, to
 * RecordOpenFileChoice. The stored chooser is the Qt dialog until SetOpenFileChooser replaces it.
 */
#include "dialogs/qt/OpenFileDialog.h"

#include <algorithm>

#include <QFile>
#include <QFileDialog>

#include "dialogs/Unattended.h"

namespace dialogs {

namespace {
OpenFileChooser& Chooser() {
    static OpenFileChooser chooser = ChooseWithQtDialog;
    return chooser;
}
}  // namespace

std::string QtNameFilters(std::string_view filter) {
    std::string filters;
    while (!filter.empty()) {
        const std::string display = TrimAtNull(filter);
        // The extra 1 steps over the NUL. The minimum covers a last text without one, as
        // remove_prefix beyond the size is undefined.
        filter.remove_prefix(std::min(filter.size(), display.size() + 1));
        std::string pattern = TrimAtNull(filter);
        filter.remove_prefix(std::min(filter.size(), pattern.size() + 1));
        // Qt parts the patterns of a filter by blanks, so "*.c3d;*.txt" becomes "*.c3d *.txt".
        for (char& c : pattern)
            if (c == ';') c = ' ';
        if (!filters.empty()) filters += ";;";
        filters += display;
        if (!pattern.empty() && display.find("(" + pattern + ")") == std::string::npos) filters += " (" + pattern + ")";
    }
    return filters;
}

std::optional<std::string> ChooseWithQtDialog(const OpenFileRequest& request) {
    if (Unattended()) {
        TellUnattended(request.title, "the open-file dialog", "Cancel");
        return std::nullopt;
    }
    QFileDialog dialog(static_cast<QWidget*>(request.owner), QString::fromLocal8Bit(request.title.c_str()),
                       QFile::decodeName(request.initialFolder.c_str()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This is the only flag read here; without it a name that does not exist yet can be chosen.
    dialog.setFileMode((request.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(QString::fromLocal8Bit(QtNameFilters(request.filter).c_str()).split(";;"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Returns to the file system's own bytes, the reverse of decodeName above.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void SetOpenFileChooser(OpenFileChooser chooser) { Chooser() = chooser ? std::move(chooser) : ChooseWithQtDialog; }

void ShowOpenFileDialog(QWidget* owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title) {
    RecordOpenFileChoice(Chooser()(OpenFileRequest{owner, filter, initialFolder, flags, title}), '/');
}

}  // namespace dialogs
