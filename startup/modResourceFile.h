#pragma once
// The program's embedded resources and writing them out as files.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace startup {

// The bytes of the resource of that type and name, both matched without
// regard to letter case; none when the program carries no such resource.
std::optional<std::span<const uint8_t>> LoadResourceBytes(std::string_view type, std::string_view name);

// Writes the resource of the type whose name is fileName with every blank
// removed to folder + fileName (the path separator between them when the folder does
// not end in one). An existing file is kept unless overwrite is set. The file
// appears complete or not at all. True when it was written.
bool ExtractResourceToFile(const std::string& folder, const std::string& fileName, std::string_view type,
                           bool overwrite);

}  // namespace startup
