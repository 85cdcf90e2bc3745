/*
 * Opens the table's file and hands its whole text to the CSV parser, which receives the same
 * reason to fill.
 */
#include "app/reports/NormalDataFile.h"

#include "platform/FileView.h"

namespace app {

std::optional<clinic::NormalData> ReadNormalDataFile(const std::string& path, std::string& reason) {
    platform::FileView view;
    if (!view.Open(path)) {
        reason = "cannot be read";
        return std::nullopt;
    }
    return clinic::NormalData::FromCsv(view.ReadText(1, static_cast<std::size_t>(view.Size())), reason);
}

}  // namespace app
