#pragma once
// The question box of the command line: on a terminal it shows the title, the
// prompt and the numbered captions and reads the answer (a number or a
// caption); without a terminal, or at the end of the input, every box is
// closed unanswered, which is the system's Cancel. It never times out.
#include <cstdio>

#include "dialogs/MsgBoxPlus.h"

namespace cli {

class TerminalMessageBox final : public dialogs::MessageBoxService {
  public:
    TerminalMessageBox(std::FILE* in, std::FILE* out, bool interactive)
        : in_(in), out_(out), interactive_(interactive) {}
    int Show(const dialogs::MsgBoxRequest& request, bool& timedOut) override;

  private:
    std::FILE* in_;
    std::FILE* out_;
    bool interactive_;
};

}  // namespace cli
