// Opening a trial and naming its file in errors: the commands and the picture
// commands' module share it.
#include "cli/CliCommon.h"
#include "platform/Files.h"

namespace cli {

// A string_view need not end in a null byte, so its length goes along as the int that %.*s
// expects.
void ReportFileError(const std::string& path, std::string_view text, Io& io) {
    std::fprintf(io.err, "%s: %.*s\n", path.c_str(), static_cast<int>(text.size()), text.data());
}

int OpenExitStatus(c3d::OpenResult result) {
    if (result == c3d::kOpenOk) return kExitOk;
    // A changed file has a status of its own; the other failures add the result's number to the
    // base, so the status still tells them apart.
    return result == c3d::kOpenFileChanged ? kExitFileChanged : kExitOpenFailedBase + result;
}

std::string OpenFailureText(const std::string& path, c3d::OpenResult code) {
    // A folder is looked for only after a file error, to give that failure a clearer text.
    if (code == c3d::kOpenFileError && platform::EntryAt(path, true) == platform::Entry::Folder)
        return "is a folder: this command reads one C3D file";
    return c3d::OpenResultMessage(code);
}

int OpenTrial(c3d::modKelvane& trial, const std::string& path, Io& io) {
    const c3d::OpenResult code = trial.OpenC3dFile(path);
    if (code != c3d::kOpenOk) ReportFileError(path, OpenFailureText(path, code), io);
    if (code == c3d::kOpenOk) c3d::ApplyEventChoice(trial, io.events);
    return OpenExitStatus(code);
}

}  // namespace cli
