// The command line's question box: answers typed on a terminal, and Cancel
// without one; where the progress line may show.
#ifndef _WIN32
#include <pty.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/TerminalMessageBox.h"
#include "tests/cli/CliRun.h"

namespace {

// The members are set up in the order they are declared, so dir must stay first: both streams are
// opened in it. The destructor closes them while dir still exists.
struct Streams {
    testsupport::TempDir dir;
    std::FILE* in = testsupport::OpenStream(dir, "in");
    std::FILE* out = testsupport::OpenStream(dir, "out");
    explicit Streams(const std::string& typed) {
        std::fputs(typed.c_str(), in);
        // Without the rewind the box would start reading behind the typed text and meet the end of
        // the input at once.
        std::rewind(in);
    }
    ~Streams() {
        std::fclose(in);
        std::fclose(out);
    }
    std::string Shown() const {
        std::string text;
        // The stream has just been written to, and C requires a repositioning call before the same
        // stream is read. It also brings the reading back to the first byte.
        std::rewind(out);
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        return text;
    }
};

std::string Ask(cli::TerminalMessageBox& box) {
    int noTimeOut = 0;
    return dialogs::MsgBoxPlus(box, nullptr, dialogs::kButtonsYesNoCancel, "Writing GCD file", "Overwrite?",
                               dialogs::kIconQuestion, "Yes", "Yes to All", "Cancel", noTimeOut);
}

TEST(TerminalMessageBox, TypedAnswersGiveTheirCaptions) {
    // An answer may be a number or a caption, in any case and with spaces around it. In "y\n0\n1"
    // neither "y" nor "0" is accepted, so the third question takes the 1, which needs no line end.
    // When the input runs out the answer is Cancel: after one question for "", after two for
    // "4\n".
    const struct {
        const char* typed;
        const char* answer;
        int questions;  // times the captions were shown
    } cases[] = {
        {"1\n", "Yes", 1},
        {"2\n", "Yes to All", 1},
        {"3\n", "Cancel", 1},
        {"yes to all\n", "Yes to All", 1},
        {"  CANCEL \r\n", "Cancel", 1},
        {"y\n0\n1", "Yes", 3},
        {"", "Cancel", 1},
        {"4\n", "Cancel", 2},
    };
    for (const auto& k : cases) {
        Streams s(k.typed);
        cli::TerminalMessageBox box(s.in, s.out, true);
        EXPECT_EQ(Ask(box), k.answer) << k.typed;
        const std::string shown = s.Shown();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // title and text come first.
        EXPECT_EQ(shown.rfind("Writing GCD file\nOverwrite?\n", 0), 0u) << shown;
        int questions = 0;
        // Stepping at by one past a match keeps find from returning the same one for ever.
        for (std::size_t at = 0; (at = shown.find("  1) Yes  2) Yes to All  3) Cancel\n? ", at)) != std::string::npos;
             ++at)
            ++questions;
        EXPECT_EQ(questions, k.questions) << k.typed;
    }
}

TEST(TerminalMessageBox, WithoutATerminalEveryBoxIsCancelledUnread) {
    Streams s("1\n");
    cli::TerminalMessageBox box(s.in, s.out, false);
    EXPECT_EQ(Ask(box), "Cancel");
    EXPECT_EQ(s.Shown(), "");
    // The 1 would have meant Yes; that it is still the next character shows the box took nothing
    // from the input.
    EXPECT_EQ(std::fgetc(s.in), '1');
}

#ifndef _WIN32
// The progress line shows on a terminal only where the report's lines do not go too.
TEST(TerminalMessageBox, ProgressLineOnlyOnATerminalTheReportDoesNotShare) {
    int master[2], slave[2];
    ASSERT_EQ(::openpty(&master[0], &slave[0], nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::openpty(&master[1], &slave[1], nullptr, nullptr, nullptr), 0);
    testsupport::TempDir dir;
    std::FILE* file = testsupport::OpenStream(dir, "report");
    std::FILE* terminal = ::fdopen(::dup(slave[0]), "w");
    // This is a second descriptor for the same terminal, so comparing streams or descriptor
    // numbers would not reveal that the two are shared.
    std::FILE* sameTerminal = ::fdopen(::dup(slave[0]), "w");
    std::FILE* otherTerminal = ::fdopen(slave[1], "w");
    EXPECT_TRUE(cli::ProgressLineFits(file, terminal));
    EXPECT_TRUE(cli::ProgressLineFits(otherTerminal, terminal));
    EXPECT_FALSE(cli::ProgressLineFits(sameTerminal, terminal));
    EXPECT_FALSE(cli::ProgressLineFits(terminal, file));
    for (std::FILE* stream : {file, terminal, sameTerminal, otherTerminal}) std::fclose(stream);
    // Closing a stream closes its descriptor too. The fdopen of slave[1] handed it to
    // otherTerminal, so it is missing here, while slave[0] was only duplicated and still needs its
    // own close.
    for (const int fd : {master[0], master[1], slave[0]}) ::close(fd);
}
#endif

}  // namespace
