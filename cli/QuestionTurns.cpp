/*
 * Lines up the questions of concurrent files with one mutex and one condition variable: Ask waits
 * for its file's turn, and Finished passes the turn on. Each file has to be reported through
 * Finished even if it asked nothing, or the files after it wait until some answer is held.
 */
#include "cli/QuestionTurns.h"

namespace cli {

namespace {

constexpr std::string_view kYesToAll = "Yes to All";

bool HoldsForTheRun(const dialogs::MsgBoxRequest& request, int result) {
    if (result == dialogs::kResultCancel) return true;
    const std::vector<int> results = dialogs::ButtonResults(request.buttons);
    // k pairs a button's result with its caption; a result that has no caption does not hold.
    for (std::size_t k = 0; k < results.size() && k < request.captions.size(); ++k)
        if (results[k] == result) return request.captions[k] == kYesToAll;
    return false;
}

}  // namespace

QuestionTurns::QuestionTurns(dialogs::MessageBoxService& asker, ProgressLine& progress, std::size_t files)
    : asker_(asker), progress_(progress), finished_(files, false) {}

int QuestionTurns::Box::Show(const dialogs::MsgBoxRequest& request, bool& timedOut) {
    return turns_.Ask(file_, request, timedOut);
}

int QuestionTurns::Ask(std::size_t file, const dialogs::MsgBoxRequest& request, bool& timedOut) {
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [&] { return held_ || firstOpen_ == file; });
    timedOut = false;
    if (held_) return *held_;
    int result = dialogs::kResultCancel;
    progress_.Aside([&] { result = asker_.Show(request, timedOut); });
    if (HoldsForTheRun(request, result)) {
        held_ = result;
        turn_.notify_all();
    }
    return result;
}

void QuestionTurns::Finished(std::size_t file) {
    std::lock_guard lock(mutex_);
    // If file 1 finishes first, firstOpen_ stays 0; once file 0 finishes too, it moves on to 2.
    finished_[file] = true;
    while (firstOpen_ < finished_.size() && finished_[firstOpen_]) ++firstOpen_;
    turn_.notify_all();
}

}  // namespace cli
