/*
 * Leaves the outcome of an open-file dialog in four globals that each call overwrites together, so
 * a caller reads them before the next choice.
 */
#include "dialogs/OpenFileDialog.h"

#include "text/Strings.h"

namespace dialogs {

std::string gsOpenFileSpec;
std::string gsOpenFileFolder;
std::string gsOpenFileName;
bool gbOpenFileOK = false;

std::string TrimAtNull(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

void RecordOpenFileChoice(const std::optional<std::string>& chosen, char separator) {
    if (!chosen) {
        gsOpenFileSpec = "none";
        gsOpenFileFolder.clear();
        gsOpenFileName.clear();
        gbOpenFileOK = false;
        return;
    }
    gsOpenFileSpec = text::Trim(TrimAtNull(*chosen));
    const std::size_t last = gsOpenFileSpec.rfind(separator);
    // For "/data/a.c3d" the split is 6: folder "/data/", name "a.c3d". Without a separator the
    // folder is empty.
    const std::size_t split = last == std::string::npos ? 0 : last + 1;
    gsOpenFileFolder = gsOpenFileSpec.substr(0, split);
    gsOpenFileName = gsOpenFileSpec.substr(split);
    gbOpenFileOK = true;
}

}  // namespace dialogs
