#pragma once
// The files the program carries inside itself (generated from
// startup/resources when the program is built).
#include <cstdint>
#include <span>
#include <string_view>

namespace startup {

struct EmbeddedResource {
    std::string_view type;  // "DEPENDENCIES" or "MANIFEST"
    std::string_view name;  // the target file name with every blank removed
    std::span<const uint8_t> bytes;
};

std::span<const EmbeddedResource> EmbeddedResources();

// Target names of the DEPENDENCIES resources, in the order the start-up checks them.
std::span<const std::string_view> DependencyFileNames();

}  // namespace startup
