// Opening a trial and naming its file in errors: the commands and the picture
// commands' module share it.
#include "cli/CliCommon.h"
#include "platform/Files.h"

namespace cli {

void ReportFileError(const std::string& path, std::string_view text, Io& io) {
    std::fprintf(io.err, "%s: %.*s\n", path.c_str(), static_cast<int>(text.size()), text.data());
}

int OpenExitStatus(c3d::OpenResult result) {
    if (result == c3d::kOpenOk) return kExitOk;
    return result == c3d::kOpenFileChanged ? kExitFileChanged : kExitOpenFailedBase + result;
}

int OpenTrial(c3d::modKelvane& trial, const std::string& path, Io& io) {
    const c3d::OpenResult code = trial.OpenC3dFile(path);
    // A folder cannot be opened either; saying so tells more than the open's message.
    if (code == c3d::kOpenFileError && platform::EntryAt(path, true) == platform::Entry::Folder)
        ReportFileError(path, "is a folder: this command reads one C3D file", io);
    else if (code != c3d::kOpenOk)
        ReportFileError(path, c3d::OpenResultMessage(code), io);
    if (code == c3d::kOpenOk) c3d::ApplyEventChoice(trial, io.events);
    return OpenExitStatus(code);
}

}  // namespace cli
