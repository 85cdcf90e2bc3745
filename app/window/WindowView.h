#pragma once
// What the window's logic needs of the screen. Each toolkit implements it
// thinly over its controls; the logic's tests implement it with a script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/ParamOutline.h"
#include "dialogs/MsgBoxPlus.h"
#include "dialogs/OpenFileDialog.h"

namespace app {

// The four name boxes.
enum class NameBox { Group, Param, PointLabel, AnalogLabel };

class WindowView {
  public:
    virtual ~WindowView() = default;

    // The output pane: emptied and repainted at once; its whole text
    // replaced; bytes added at its end.
    virtual void ClearPane() = 0;
    virtual void SetPaneText(std::string_view bytes) = 0;
    virtual void AppendToPane(std::string_view bytes) = 0;

    // The tree: emptied; drawn from the outline; the texts from the selected
    // node's top-level ancestor down to it (empty when none is selected).
    virtual void ClearTree() = 0;
    virtual void FillTree(const ParamOutline& outline) = 0;
    virtual std::vector<std::string> SelectedNodePath() const = 0;

    // A name box's 8-bit text.
    virtual std::string BoxText(NameBox box) const = 0;
    virtual void SetBoxText(NameBox box, const std::string& text) = 0;

    // The plain message box (OK, no icon, title "Kelvane").
    virtual void ShowMessage(const std::string& message) = 0;
    // The question box of MsgBoxPlus, owned by Owner().
    virtual dialogs::MessageBoxService& QuestionBox() = 0;
    virtual void* Owner() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The open-file dialog: the chosen path, or nothing on Cancel.
    virtual std::optional<std::string> AskForFile(const dialogs::OpenFileRequest& request) = 0;
    // Closes the window; the program ends with it.
    virtual void Close() = 0;
};

}  // namespace app
