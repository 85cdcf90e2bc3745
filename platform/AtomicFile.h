#pragma once
// Whole-file writes that never leave a half-written file under the target's
// name: the bytes go to a temporary file in the target's folder, which is then
// renamed to the target. On any failure the temporary file is removed.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// When replace is false an existing target is kept and false returned, even
// when it appears while the bytes are being written. On failure, reason (when
// given) receives the system's words for what went wrong.
bool WriteFileAtomically(const std::string& target, std::span<const uint8_t> bytes, bool replace,
                         std::string* reason = nullptr);

// Copies the source over the target (replacing it), keeping the source's
// permission bits and last-write time as the system's file copy does.
bool CopyFileAtomically(const std::string& source, const std::string& target);

}  // namespace platform
