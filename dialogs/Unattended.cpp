/*
 * Answers message boxes without a person, from one optional text kept for the whole process.
 * UnattendedResult leaves a box alone until SetUnattendedAnswer has stored a text; from then on it
 * picks a button by caption or default, reports the exchange on stderr and returns that button's
 * result code.
 */
#include "dialogs/Unattended.h"

#include <cstdio>

#include "text/Strings.h"

namespace dialogs {

namespace {

std::optional<std::string>& Answer() {
    static std::optional<std::string> answer;
    return answer;
}

// "&&" shows as "&"; a single "&" only marks the access key.
std::string ShownKey(const std::string& caption) {
    std::string shown;
    // "&Save && Exit" becomes "Save & Exit": the first mark is dropped, and at the pair the index
    // steps over the second one.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            shown += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&')
            shown += caption[++i];
    }
    return text::NameKey(shown);
}

}  // namespace

void SetUnattendedAnswer(std::optional<std::string> answer) { Answer() = std::move(answer); }

bool Unattended() { return Answer().has_value(); }

std::size_t UnattendedChoice(const std::vector<std::string>& captions, std::size_t defaultIndex) {
    if (Answer()) {
        const std::string wanted = text::NameKey(*Answer());
        for (std::size_t i = 0; i < captions.size(); ++i)
            if (ShownKey(captions[i]) == wanted) return i;
        // A misspelt answer must not pass unseen: the default may replace files.
        if (!Answer()->empty())
            std::fprintf(stderr, "KELVANE_ANSWER: no button is captioned \"%s\"; the box's default answers\n",
                         Answer()->c_str());
    }
    return defaultIndex < captions.size() ? defaultIndex : 0;
}

std::optional<int> UnattendedResult(const MsgBoxRequest& request) {
    if (!Unattended()) return std::nullopt;
    const std::vector<std::string> captions = ShownCaptions(request);
    // Bits 8 and 9 hold the default button's index: 256 gives 1, 512 gives 2. 768 gives 3, which
    // no set has, so the first button is taken.
    const std::size_t chosen = UnattendedChoice(captions, (request.options >> 8) & 3);
    TellUnattended(request.title, request.prompt, captions[chosen]);
    // The captions were built from the same button list, so one index fits both.
    return ButtonResults(request.buttons)[chosen];
}

void TellUnattended(const std::string& title, const std::string& prompt, const std::string& answer) {
    std::fprintf(stderr, "%s: %s\n  answered: %s\n", title.c_str(), prompt.c_str(), answer.c_str());
}

}  // namespace dialogs
