#pragma once
// The open-file dialog. Its outcome is left in four globals that the window
// reads; Cancel and a failed dialog leave the same values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace dialogs {

// After OK: the full path, the folder up to and including its last "/", the
// name after it, and true. After Cancel: "none", "", "", false.
extern std::string gsOpenFileSpec;
extern std::string gsOpenFileFolder;
extern std::string gsOpenFileName;
extern bool gbOpenFileOK;

inline constexpr uint32_t kOfnHideReadOnly = 0x4;
inline constexpr uint32_t kOfnPathMustExist = 0x800;
inline constexpr uint32_t kOfnFileMustExist = 0x1000;

struct OpenFileRequest {
    QWidget* owner = nullptr;
    // Pairs of display text and pattern, each ended by a NUL.
    std::string filter;
    std::string initialFolder;  // "" for the dialog's default
    uint32_t flags = 0;
    std::string title;
};

// Answers a request with the chosen path (8-bit, as the file system names
// it), or nothing on Cancel.
using OpenFileChooser = std::function<std::optional<std::string>(const OpenFileRequest&)>;

// Qt's file dialog (non-native, so it looks the same everywhere); Cancel
// in an unattended run.
std::optional<std::string> ChooseWithQtDialog(const OpenFileRequest& request);
// The chooser ShowOpenFileDialog asks; tests give a stand-in. An empty
// function restores the Qt dialog.
void SetOpenFileChooser(OpenFileChooser chooser);

void ShowOpenFileDialog(QWidget* owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title);

// The part before the first NUL; the whole text when there is none.
std::string TrimAtNull(std::string_view s);
// "C3D Files (*.c3d)\0*.c3d\0" as Qt name filters: each display text, with
// its pattern appended in parentheses unless the text already shows it.
std::string QtNameFilters(std::string_view filter);

}  // namespace dialogs
