#pragma once
// The question box as the system's modal message box: created with a blank
// caption, a window hook of this thread puts the caller's title and button
// captions in place when the box is first activated, and a thread timer
// closes it after the time-out.
#include "dialogs/MsgBoxPlus.h"

namespace dialogs {

class Win32MessageBoxService final : public MessageBoxService {
  public:
    // request.owner is the owning HWND (or nullptr). Texts are UTF-8.
    int Show(const MsgBoxRequest& request, bool& timedOut) override;
};

}  // namespace dialogs
