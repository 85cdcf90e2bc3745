// The man pages list what the programs offer: every command, option and exit
// status of kelvane-cli's help, and every button KELVANE_CLICK can name.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/window/WindowDesign.h"
#include "cli/CliCommon.h"
#include "cli/FileBatch.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestFiles.h"

namespace {

// The page's source as it reads: roff's escaped minus signs and font changes undone.
std::string ManPageText(const std::string& page) {
    std::string text = testsupport::ReadFileBytes(KELVANE_SAMPLES "/../packaging/man/" + page + ".1.in");
    text = std::regex_replace(text, std::regex(R"(\\f[BIR])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The words of a help text that start with a dash: -o, --label, --events, ...
std::vector<std::string> OptionsIn(std::string_view help) {
    std::vector<std::string> options;
    const std::string text(help);
    const std::regex option(R"((^|[\s\[])(--?[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.push_back((*it)[2]);
    return options;
}

TEST(ManPages, TheCommandLinesPageListsEveryCommandOptionAndExitStatus) {
    const std::string page = ManPageText("kelvane-cli");
    for (const cli::Command& c : cli::AllCommands()) {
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
    std::istringstream lines(help.substr(help.find("Exit status:")));
    const std::regex status(R"(^  (\d+)\+?\s.*)");
    int statuses = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, status)) continue;
        ++statuses;
        EXPECT_NE(page.find("\n.B " + m[1].str() + "\n"), std::string::npos) << line;
    }
    EXPECT_GE(statuses, 6);
}

TEST(ManPages, TheWindowsPageNamesEveryButtonWithItsCaption) {
    const std::string page = ManPageText("kelvane");
    for (const app::ButtonDesign& button : app::Buttons()) {
        const std::string caption = std::regex_replace(button.caption, std::regex("&&"), "&");
        EXPECT_NE(page.find("\n.B " + std::string(button.name) + "\n" + caption + "\n"), std::string::npos)
            << button.name;
    }
    for (const char* setting : {"KELVANE_CLICK", "KELVANE_PLOT", "KELVANE_SCREENSHOT", "KELVANE_QUIT_AFTER_LOAD",
                                "KELVANE_ANSWER", "KELVANE_GROUP", "KELVANE_ANALOG_LABEL"})
        EXPECT_NE(page.find(setting), std::string::npos) << setting;
}

}  // namespace
