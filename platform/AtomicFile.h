#pragma once
// Whole-file writes that never leave a half-written file under the target's
// name: the bytes go to a temporary file in the target's folder, which then
// takes the target's name. On any failure the temporary file is removed.
// Where the system can, the temporary file has no name at all until it is
// complete, so a process that dies while writing leaves nothing behind.
//
// A replaced file keeps its permission bits (and its owner where the system
// allows); a read-only file is never replaced; a symbolic link at the target
// is itself replaced, never the file it points to.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// An existing entry, not a symbolic link, without any permission to write it
// (on Windows: the read-only attribute), whoever asks.
bool IsReadOnlyFile(const std::string& path);
// An existing entry that is not a folder; a symbolic link counts as one,
// whatever it points to, since writing the file replaces the link.
bool FileExists(const std::string& path);
// The reason a write gives for such a target.
inline constexpr std::string_view kReadOnlyReason = "the file is read-only";

// When replace is false an existing target is kept and false returned, even
// when it appears while the bytes are being written. On failure, reason (when
// given) receives the system's words for what went wrong.
bool WriteFileAtomically(const std::string& target, std::span<const uint8_t> bytes, bool replace,
                         std::string* reason = nullptr);

// Copies the source over the target (replacing it), keeping the source's
// permission bits and last-write time as the system's file copy does.
bool CopyFileAtomically(const std::string& source, const std::string& target);

// The path this process's write to the target gives its temporary file on the
// given attempt (the process id keeps two runs in one folder apart), and
// whether a file name, without its folder, has that form: a write that was
// killed, or that failed to clean up, leaves such a name behind.
std::string TemporaryPath(const std::string& target, int attempt);
bool IsTemporaryName(std::string_view fileName);

}  // namespace platform
