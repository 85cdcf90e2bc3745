/*
 * Starts and drives the real window for the window tests and compares its reports with those of
 * the command line tool. SetUp must run before Start, since it points the environment at the
 * temporary home where the output file is written. Click, Type and BoxText find their controls by
 * object name in the window Start made.
 */
#include "tests/window/WindowFixture.h"

#include <QCheckBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "cli/CliCommon.h"
#include "dialogs/qt/OpenFileDialog.h"
#include "tests/cli/CliRun.h"

namespace windowtest {

void WindowTest::SetUp() {
    ::setenv("HOME", home_.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_.Path() / ".config").c_str(), 1);
    std::filesystem::create_directory(home_.Path() / "Desktop");
    // These globals outlive a window, so a file chosen in one test would otherwise still be there
    // in the next.
    dialogs::gsOpenFileSpec.clear();
    dialogs::gbOpenFileOK = false;
}

void WindowTest::TearDown() {
    window_.reset();
    dialogs::SetOpenFileChooser({});
}

app::frmKelvane& WindowTest::Start(const std::vector<std::string>& arguments) {
    // A second Start in the same test replaces the earlier window, and references to that one or
    // its controls then dangle.
    window_ = std::make_unique<app::frmKelvane>();
    window_->Form_Load(arguments);
    window_->show();
    return *window_;
}

void WindowTest::Click(const char* button) { QTest::mouseClick(&Control<QAbstractButton>(button), Qt::LeftButton); }

// Latin-1 maps each byte to one character and back, so bytes above 127 survive the way through the
// box.
void WindowTest::Type(const char* box, const std::string& latin1) {
    Control<QLineEdit>(box).setText(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
}

std::string WindowTest::BoxText(const char* box) { return Control<QLineEdit>(box).text().toLatin1().toStdString(); }

void WindowTest::ExpectLikeCli(const char* button, const std::vector<std::string>& cliArgs) {
    SCOPED_TRACE(button);
    const bool ticked = Control<QCheckBox>("chkOut").isChecked();
    // A known earlier report is laid down first, so an untouched output file can be told from a
    // replaced one.
    const std::string before = "output of an earlier report\r\n";
    files_.Write("before", before);
    std::filesystem::copy_file(files_.Path() / "before", OutputFile(),
                               std::filesystem::copy_options::overwrite_existing);
    Click(button);
    const testsupport::CliResult cli = testsupport::RunCli(cliArgs);
    // A refusal shows in the pane in place of the report; a report that keeps
    // its bytes with the lookup status ("param not found", no strides) shows as any report.
    if (cli.status == cli::kExitLookupFailed && cli.out.empty()) {
        // The tool puts the file name before its message and a line break after it; the pane shows
        // the message alone.
        EXPECT_EQ(cliArgs.at(1) + ": " + PaneText() + "\n", cli.err);
        EXPECT_EQ(Output(), before);
        return;
    }
    if (cli.status != cli::kExitLookupFailed) {
        ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    }
    EXPECT_EQ(PaneText(), cli.out);
    EXPECT_EQ(Output(), ticked ? cli.out : before);
}

bool WindowTest::OutputExists() const { return std::filesystem::exists(OutputFile()); }

}  // namespace windowtest
