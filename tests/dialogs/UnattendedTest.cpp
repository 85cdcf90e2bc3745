// Unattended answers: the button named by the set answer, else the default.
#include <gtest/gtest.h>

#include "dialogs/Unattended.h"

namespace {

// Case, outer blanks and mnemonic marks do not count: " yes to all " finds "Yes to &All". The
// answer is compared with the caption as shown, so "save & quit" finds the third button, while
// "Save && Quit" finds none and takes the default. A match wins even when the default index, like
// 5, lies past the captions.
TEST(Unattended, AnswerPicksTheButtonItNamesOrTheDefault) {
    const std::vector<std::string> captions = {"&Yes", "Yes to &All", "Save && Quit"};
    const struct {
        std::optional<std::string> answer;
        std::size_t defaultIndex;
        std::size_t chosen;
    } cases[] = {
        {"", 0, 0},   {"", 1, 1},    {" yes to all ", 0, 1}, {"save & quit", 0, 2}, {"Save && Quit", 1, 1},
        {"No", 2, 2}, {"yes", 5, 0},
    };
    for (const auto& c : cases) {
        dialogs::SetUnattendedAnswer(c.answer);
        EXPECT_TRUE(dialogs::Unattended());
        testing::internal::CaptureStderr();
        EXPECT_EQ(dialogs::UnattendedChoice(captions, c.defaultIndex), c.chosen) << *c.answer;
        // Only an answer that names no button is told.
        const bool told = testing::internal::GetCapturedStderr().find("KELVANE_ANSWER: no button is captioned \"" +
                                                                      *c.answer + "\"") != std::string::npos;
        EXPECT_EQ(told, *c.answer == "No" || *c.answer == "Save && Quit") << *c.answer;
    }
    // The answer is global, so it is withdrawn before other tests run.
    dialogs::SetUnattendedAnswer(std::nullopt);
    EXPECT_FALSE(dialogs::Unattended());
}

}  // namespace
