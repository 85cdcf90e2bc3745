#pragma once
// The question box as a real modal Qt message box: the caller's title,
// prompt and captions in button order, an optional time-out.
#include "dialogs/MsgBoxPlus.h"

namespace dialogs {

class QtMessageBoxService final : public MessageBoxService {
  public:
    // request.owner is the owning QWidget (or nullptr).
    int Show(const MsgBoxRequest& request, bool& timedOut) override;
};

}  // namespace dialogs
