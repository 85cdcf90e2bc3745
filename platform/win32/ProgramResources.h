#pragma once
// Named binary resources of the running program file.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::win32 {

struct ResourceName {
    std::string_view type;
    std::string_view name;
};

// The bytes of the resource; the system matches type and name without regard
// to letter case. None when the program file carries no such resource.
std::optional<std::span<const uint8_t>> ProgramResource(std::string_view type, std::string_view name);

}  // namespace platform::win32
