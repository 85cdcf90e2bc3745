/*
 * Looks up a resource of the running executable by type and name and returns a view of its bytes
 * where they lie, uncopied.
 */
#include "platform/win32/ProgramResources.h"

#include <windows.h>

#include "platform/win32/Utf16.h"

namespace platform::win32 {

std::optional<std::span<const uint8_t>> ProgramResource(std::string_view type, std::string_view name) {
    HRSRC found = ::FindResourceW(nullptr, Wide(name).c_str(), Wide(type).c_str());
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // Nothing is to be freed: the bytes stay valid while the module is loaded.
    return std::span(static_cast<const uint8_t*>(bytes), ::SizeofResource(nullptr, found));
}

}  // namespace platform::win32
