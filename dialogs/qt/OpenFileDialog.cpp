#include "dialogs/qt/OpenFileDialog.h"

#include <algorithm>

#include <QFile>
#include <QFileDialog>

#include "dialogs/Unattended.h"
#include "text/Strings.h"

namespace dialogs {

std::string gsOpenFileSpec;
std::string gsOpenFileFolder;
std::string gsOpenFileName;
bool gbOpenFileOK = false;

namespace {
OpenFileChooser& Chooser() {
    static OpenFileChooser chooser = ChooseWithQtDialog;
    return chooser;
}
}  // namespace

std::string TrimAtNull(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

std::string QtNameFilters(std::string_view filter) {
    std::string filters;
    while (!filter.empty()) {
        const std::string display = TrimAtNull(filter);
        filter.remove_prefix(std::min(filter.size(), display.size() + 1));
        std::string pattern = TrimAtNull(filter);
        filter.remove_prefix(std::min(filter.size(), pattern.size() + 1));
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
    QFileDialog dialog(request.owner, QString::fromLocal8Bit(request.title.c_str()),
                       QFile::decodeName(request.initialFolder.c_str()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(QString::fromLocal8Bit(QtNameFilters(request.filter).c_str()).split(";;"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void SetOpenFileChooser(OpenFileChooser chooser) { Chooser() = chooser ? std::move(chooser) : ChooseWithQtDialog; }

void ShowOpenFileDialog(QWidget* owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title) {
    const std::optional<std::string> chosen = Chooser()(OpenFileRequest{owner, filter, initialFolder, flags, title});
    if (!chosen) {
        gsOpenFileSpec = "none";
        gsOpenFileFolder.clear();
        gsOpenFileName.clear();
        gbOpenFileOK = false;
        return;
    }
    gsOpenFileSpec = text::Trim(TrimAtNull(*chosen));
    const std::size_t slash = gsOpenFileSpec.rfind('/');
    const std::size_t split = slash == std::string::npos ? 0 : slash + 1;
    gsOpenFileFolder = gsOpenFileSpec.substr(0, split);
    gsOpenFileName = gsOpenFileSpec.substr(split);
    gbOpenFileOK = true;
}

}  // namespace dialogs
