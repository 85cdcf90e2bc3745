#pragma once
// The open-file dialog on Qt, behind the contract of dialogs/OpenFileDialog.h.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/OpenFileDialog.h"

class QWidget;

namespace dialogs {

// Answers a request with the chosen path (8-bit, as the file system names
// it), or nothing on Cancel.
using OpenFileChooser = std::function<std::optional<std::string>(const OpenFileRequest&)>;

// Qt's file dialog (non-native, so it looks the same everywhere); the owner
// is a QWidget. Cancel in an unattended run.
std::optional<std::string> ChooseWithQtDialog(const OpenFileRequest& request);
// The chooser ShowOpenFileDialog asks; tests give a stand-in. An empty
// function restores the Qt dialog.
void SetOpenFileChooser(OpenFileChooser chooser);

void ShowOpenFileDialog(QWidget* owner, const std::string& filter, const std::string& initialFolder, uint32_t flags,
                        const std::string& title);

// "C3D Files (*.c3d)\0*.c3d\0" as Qt name filters: each display text, with
// its pattern appended in parentheses unless the text already shows it.
std::string QtNameFilters(std::string_view filter);

}  // namespace dialogs
