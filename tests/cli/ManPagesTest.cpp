// The man pages list what the programs offer: every command, option and exit
// status of kelvane-cli's help, and every button KELVANE_CLICK can name.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "app/window/WindowDesign.h"
#include "cli/CliCommon.h"
#include "cli/FileBatch.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestFiles.h"

namespace {

// The search resumes after the inserted text, so a replacement is not itself replaced: "&&&&" with
// "&&" to "&" gives "&&". The from text must not be empty, since find would then match at every
// step and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The page's source as it reads: roff's escaped minus signs and font changes undone.
std::string ManPageText(const std::string& page) {
    std::string text = testsupport::ReadFileBytes(KELVANE_SAMPLES "/../packaging/man/" + page + ".1.in");
    for (std::string_view font : {"\\fB", "\\fI", "\\fR"}) text = ReplaceAll(text, font, "");
    return ReplaceAll(text, "\\-", "-");
}

// The cast is needed because std::islower is undefined for a negative char.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// The words of a help text that start with a dash after a blank or "[":
// -o, --label, --events, ...
std::vector<std::string> OptionsIn(std::string_view help) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < help.size(); ++i) {
        // A dash inside a word, as in "x-y", does not start an option; one at the very start of
        // the text does.
        if (help[i] != '-' || (i > 0 && !std::isspace(static_cast<unsigned char>(help[i - 1])) && help[i - 1] != '['))
            continue;
        std::size_t end = i + 1;
        if (end < help.size() && help[end] == '-') ++end;
        // A lone "-" or "--", or a dash before a digit or capital, is passed over.
        if (end >= help.size() || !IsLower(help[end])) continue;
        while (end < help.size() && (IsLower(help[end]) || help[end] == '-')) ++end;
        options.emplace_back(help.substr(i, end - i));
        // The character at end is neither a dash nor a lower-case letter, so the loop's ++i can
        // skip it without losing an option. In "[--yes-to-all]" it is the closing bracket.
        i = end;
    }
    return options;
}

// "  10+  the file could not be opened" gives 10.
std::optional<int> StatusOfLine(const std::string& line) {
    // The size test comes first so that line[2] exists, and the digit test keeps std::stoi from
    // throwing on a line without a number.
    if (line.size() < 3 || line.rfind("  ", 0) != 0 || !std::isdigit(static_cast<unsigned char>(line[2])))
        return std::nullopt;
    return std::stoi(line.substr(2));
}

TEST(ManPages, TheCommandLinesPageListsEveryCommandOptionAndExitStatus) {
    const std::string page = ManPageText("kelvane-cli");
    // Tries the extractor on a known text first: if it found nothing, the option loops below would
    // pass without checking anything.
    EXPECT_EQ(OptionsIn("a -j N [--yes-to-all] x-y --label L"),
              (std::vector<std::string>{"-j", "--yes-to-all", "--label"}));
    for (const cli::Command& c : cli::AllCommands()) {
        // The blank after the name keeps a longer one from matching, so an entry for param-header
        // does not count as one for param.
        EXPECT_NE(page.find("\n.BI " + std::string(c.name) + " "), std::string::npos) << c.name;
        for (const std::string& option : OptionsIn(std::string(c.usage) + "\n" + std::string(c.details)))
            EXPECT_NE(page.find(option), std::string::npos) << c.name << " " << option;
    }
    // Each batch option has an entry of its own.
    for (const std::string& option : OptionsIn(cli::kBatchOptionsHelp))
        EXPECT_TRUE(page.find("\n.B " + option) != std::string::npos ||
                    page.find("\n.BI " + option + " ") != std::string::npos)
            << option;

    const std::string help = testsupport::RunCli({"--help"}).out;
    // Cutting at the heading keeps numbers earlier in the help from counting as statuses. Without
    // the heading, find gives npos and substr throws, which fails the test.
    std::istringstream lines(help.substr(help.find("Exit status:")));
    int statuses = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::optional<int> status = StatusOfLine(line);
        if (!status) continue;
        ++statuses;
        EXPECT_NE(page.find("\n.B " + std::to_string(*status) + "\n"), std::string::npos) << line;
    }
    // Guards against a change in the help's layout that leaves no line to parse, as the loop would
    // then check nothing.
    EXPECT_GE(statuses, 6);
}

TEST(ManPages, TheWindowsPageNamesEveryButtonWithItsCaption) {
    const std::string page = ManPageText("kelvane");
    for (const app::ButtonDesign& button : app::Buttons()) {
        // A doubled ampersand in a caption stands for one shown, and the page holds the shown
        // form.
        const std::string caption = ReplaceAll(button.caption, "&&", "&");
        EXPECT_NE(page.find("\n.B " + std::string(button.name) + "\n" + caption + "\n"), std::string::npos)
            << button.name;
    }
    for (const char* setting :
         {"KELVANE_CLICK", "KELVANE_PLOT", "KELVANE_SCREENSHOT", "KELVANE_QUIT_AFTER_LOAD", "KELVANE_ANSWER",
          "KELVANE_GROUP", "KELVANE_ANALOG_LABEL", "KELVANE_NORMS", "KELVANE_EVENTS"})
        EXPECT_NE(page.find(setting), std::string::npos) << setting;
}

}  // namespace
