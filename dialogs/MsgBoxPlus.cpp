/*
 * Turns a numbered button set into result codes, captions and finally the answer text. MsgBoxPlus
 * builds the request, hands it to the service and maps the returned code back to a caption.
 * ButtonResults fixes the button order that captions, codes and indices share, so the other
 * functions ask it rather than keep an order of their own.
 */
#include "dialogs/MsgBoxPlus.h"

namespace dialogs {

std::vector<int> ButtonResults(int buttons) {
    // Only the low three bits choose the set, so flags above them do no harm: 35 is 32 + 3 and
    // still gives Yes, No, Cancel.
    switch (buttons & 7) {
        case 0: return {kResultOk};
        case 1: return {kResultOk, kResultCancel};
        case 2: return {kResultAbort, kResultRetry, kResultIgnore};
        case 3: return {kResultYes, kResultNo, kResultCancel};
        case 4: return {kResultYes, kResultNo};
        case 5: return {kResultRetry, kResultCancel};
        case 6: return {kResultCancel, kResultTryAgain, kResultContinue};
        default: return {kResultOk};  // the system has no set 7 and shows OK
    }
}

namespace {
constexpr int kLastCaptionedSet = 5;

std::string SystemCaption(int result) {
    switch (result) {
        case kResultOk: return "OK";
        case kResultCancel: return "Cancel";
        case kResultAbort: return "Abort";
        case kResultRetry: return "Retry";
        case kResultIgnore: return "Ignore";
        case kResultYes: return "Yes";
        case kResultNo: return "No";
        case kResultTryAgain: return "Try Again";
        case kResultContinue: return "Continue";
        default: return "";
    }
}
}  // namespace

std::vector<std::string> ShownCaptions(const MsgBoxRequest& request) {
    std::vector<std::string> shown;
    for (const int result : ButtonResults(request.buttons)) {
        const std::size_t i = shown.size();
        // The count of captions so far is the index of the current button. A caller's caption
        // counts even when it is empty; the system's text steps in only past the end of the list.
        shown.push_back(i < request.captions.size() ? request.captions[i] : SystemCaption(result));
    }
    return shown;
}

std::string MapMsgBoxResult(int buttons, int result, const std::string& caption1, const std::string& caption2,
                            const std::string& caption3) {
    // A button of a captioned set answers with its own caption: Retry is the
    // first button of Retry, Cancel but the second of Abort, Retry, Ignore.
    // The system's own buttons of the sets above keep the system's mapping.
    if ((buttons & 7) <= kLastCaptionedSet) {
        // These sets have three buttons at most, so the index stays within the three captions.
        const std::vector<int> results = ButtonResults(buttons);
        const std::string* captions[] = {&caption1, &caption2, &caption3};
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i] == result) return *captions[i];
    }
    // Sets 6 and 7 come here, and so does a result that is no button of its set. Try Again and
    // Continue end in "".
    switch (result) {
        case kResultOk:
        case kResultAbort:
        case kResultYes: return caption1;
        case kResultCancel: return (buttons & 7) == kButtonsYesNoCancel ? caption3 : caption2;
        case kResultRetry:
        case kResultNo: return caption2;
        case kResultIgnore: return caption3;
        default: return "";
    }
}

std::string MsgBoxPlus(MessageBoxService& service, void* owner, int buttons, const std::string& title,
                       const std::string& prompt, int options, const std::string& caption1, const std::string& caption2,
                       const std::string& caption3, int& timeoutMs) {
    // This must come before the request copies the value: the box then gets no time-out, and the
    // caller sees the 0 through the reference.
    if (buttons == 2 || buttons == 4) timeoutMs = 0;
    MsgBoxRequest request;
    request.owner = owner;
    request.buttons = buttons;
    request.options = options;
    request.title = title;
    request.prompt = prompt;
    const std::string captions[] = {caption1, caption2, caption3};
    // Set 4 passes two captions and leaves out caption3; sets 6 and 7 pass none, so the box keeps
    // the system's texts.
    const std::size_t shown = (buttons & 7) <= kLastCaptionedSet ? ButtonResults(buttons).size() : 0;
    request.captions.assign(captions, captions + shown);
    request.timeoutMs = timeoutMs;
    bool timedOut = false;
    const int result = service.Show(request, timedOut);
    if (timedOut) return "TimedOut";
    return MapMsgBoxResult(buttons, result, caption1, caption2, caption3);
}

int ScriptedMessageBox::Show(const MsgBoxRequest& request, bool& timedOut) {
    requests_.push_back(request);
    // Once the list is used up each further call gets this answer, which may itself be kTimedOut.
    int answer = whenExhausted_;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    timedOut = answer == kTimedOut;
    return timedOut ? kResultNone : answer;
}

}  // namespace dialogs
