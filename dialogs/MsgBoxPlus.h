#pragma once
// A question box with a caller's title, button captions and time-out. The
// answer is the caption of the pressed button, "TimedOut", or "".
//
// The box itself lives behind MessageBoxService: the window shows a real
// modal box, the command line asks on a terminal, tests script the answers.
#include <deque>
#include <string>
#include <vector>

namespace dialogs {

// Button sets: 0 OK; 1 OK, Cancel; 2 Abort, Retry, Ignore; 3 Yes, No, Cancel;
// 4 Yes, No; 5 Retry, Cancel; 6 Cancel, Try Again, Continue. The caller's
// captions replace those of sets 0 to 5 only.
inline constexpr int kButtonsYesNoCancel = 3;
inline constexpr int kIconQuestion = 32;

// What a box answers: the system's result of the pressed button.
enum BoxResult : int {
    kResultNone = 0,
    kResultOk = 1,
    kResultCancel = 2,
    kResultAbort = 3,
    kResultRetry = 4,
    kResultIgnore = 5,
    kResultYes = 6,
    kResultNo = 7,
    kResultTryAgain = 10,
    kResultContinue = 11,
};

struct MsgBoxRequest {
    void* owner = nullptr;
    int buttons = 0;
    int options = 0;
    std::string title;
    std::string prompt;
    std::vector<std::string> captions;  // the caller's captions of the set's buttons, in button order
    int timeoutMs = 0;                  // 0: none
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Shows the box until a button is pressed, it is closed (kResultCancel) or
    // the time-out closes it (timedOut set).
    virtual int Show(const MsgBoxRequest& request, bool& timedOut) = 0;
};

// Control identifiers (system results) of the buttons of a set, in order.
std::vector<int> ButtonResults(int buttons);
// The captions the box shows, in button order: the caller's where it gives
// them, else the system's own.
std::vector<std::string> ShownCaptions(const MsgBoxRequest& request);

// Maps the result of a closed box to the caption the caller gets back: the
// caption of the pressed button of the set.
std::string MapMsgBoxResult(int buttons, int result, const std::string& caption1, const std::string& caption2,
                            const std::string& caption3);

// timeoutMs is in-out: the sets 2 and 4 cannot time out and set it to 0.
std::string MsgBoxPlus(MessageBoxService& service, void* owner, int buttons, const std::string& title,
                       const std::string& prompt, int options, const std::string& caption1, const std::string& caption2,
                       const std::string& caption3, int& timeoutMs);

// Answers from a list, for tests and unattended runs; records each request.
class ScriptedMessageBox final : public MessageBoxService {
  public:
    // Each answer is a system result, or kTimedOut.
    static constexpr int kTimedOut = -1;
    explicit ScriptedMessageBox(std::deque<int> answers, int whenExhausted = kResultCancel)
        : answers_(std::move(answers)), whenExhausted_(whenExhausted) {}
    int Show(const MsgBoxRequest& request, bool& timedOut) override;
    const std::vector<MsgBoxRequest>& Requests() const { return requests_; }

  private:
    std::deque<int> answers_;
    int whenExhausted_;
    std::vector<MsgBoxRequest> requests_;
};

}  // namespace dialogs
