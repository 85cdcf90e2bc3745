/*
 * Looks up resources built into the program by type and name and writes them out as files.
 * Extraction builds the target path, settles what happens to a file already there, derives the
 * resource name from the file name and fetches the bytes through the lookup. It then cuts them
 * down if the size table has a row for the file and hands them to the atomic writer.
 */
#include "startup/modResourceFile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/PlatformNames.h"
#include "startup/EmbeddedResources.h"
#include "startup/modAllPurpose.h"
#include "text/Strings.h"

namespace startup {
namespace {

// File names (exact, letter case included) that receive only a leading part
// of their resource. None of this program's files is limited.
const std::vector<std::pair<std::string, std::size_t>>& SizeTable() {
    static const std::vector<std::pair<std::string, std::size_t>> table;
    return table;
}

std::span<const uint8_t> LimitedBySizeTable(const std::string& fileName, std::span<const uint8_t> bytes) {
    const auto& table = SizeTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.first == fileName; });
    // std::min keeps first() within its precondition, so a limit above the resource's size gives
    // the whole resource.
    return row == table.end() ? bytes : bytes.first(std::min(row->second, bytes.size()));
}

}  // namespace

std::optional<std::span<const uint8_t>> LoadResourceBytes(std::string_view type, std::string_view name) {
    const std::string typeKey = text::Upper(type);
    const std::string nameKey = text::Upper(name);
    for (const auto& resource : EmbeddedResources())
        if (text::Upper(resource.type) == typeKey && text::Upper(resource.name) == nameKey) return resource.bytes;
    return std::nullopt;
}

bool ExtractResourceToFile(const std::string& folder, const std::string& fileName, std::string_view type,
                           bool overwrite) {
    constexpr char kSeparator = platform::kPathSeparator;
    const std::string target =
        (folder.empty() || folder.back() == kSeparator) ? folder + fileName : folder + kSeparator + fileName;
    if (FileExists(target)) {
        if (!overwrite) return false;
        DeleteFileQuietly(target);
    }
    std::string resourceName = fileName;
    std::erase(resourceName, ' ');
    const auto bytes = LoadResourceBytes(type, resourceName);
    // Tests for a resource, not for bytes: an empty one still goes on to the writer.
    if (!bytes) return false;
    // The table is matched on the bare file name, so a folder part inside fileName is cut off too.
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    const std::string leafName = target.substr(target.find_last_of(kSeparator) + 1);
    return platform::WriteFileAtomically(target, LimitedBySizeTable(leafName, *bytes), overwrite);
}

}  // namespace startup
