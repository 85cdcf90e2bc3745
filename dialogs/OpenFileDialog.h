#pragma once
// The open-file dialog's contract, the same for every toolkit: its outcome
// is left in four globals; Cancel and a failed dialog leave the same values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dialogs {

// After OK: the full path, the folder up to and including its last path
// separator, the name after it, and true. After Cancel: "none", "", "", false.
extern std::string gsOpenFileSpec;
extern std::string gsOpenFileFolder;
extern std::string gsOpenFileName;
extern bool gbOpenFileOK;

inline constexpr uint32_t kOfnHideReadOnly = 0x4;
inline constexpr uint32_t kOfnPathMustExist = 0x800;
inline constexpr uint32_t kOfnFileMustExist = 0x1000;

struct OpenFileRequest {
    void* owner = nullptr;  // the toolkit's owning window
    // Pairs of display text and pattern, each ended by a NUL.
    std::string filter;
    std::string initialFolder;  // "" for the dialog's default
    uint32_t flags = 0;
    std::string title;
};

// Fills the four globals from a dialog's answer: the chosen path, or nothing
// on Cancel. The path is cut at its first NUL and trimmed of blanks, then
// split after its last `separator`.
void RecordOpenFileChoice(const std::optional<std::string>& chosen, char separator);

// The part before the first NUL; the whole text when there is none.
std::string TrimAtNull(std::string_view s);

}  // namespace dialogs
