#pragma once
// A lab's normal-data table (the CSV that `kelvane-cli norms` writes) read
// from its file, for the command line and the window alike.
#include <optional>
#include <string>

#include "clinic/NormalData.h"

namespace app {

// Nothing, with why in reason ("cannot be read", or the line the table goes
// wrong at), when the file cannot be read or is not such a table.
std::optional<clinic::NormalData> ReadNormalDataFile(const std::string& path, std::string& reason);

}  // namespace app
