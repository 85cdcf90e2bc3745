#pragma once
// The real window under test: each test gets a home folder of its own (so
// the desktop output file lands in a temporary Desktop), a window started
// through Form_Load with a command line, and helpers to click, type and read.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/window/frmKelvane.h"
#include "platform/qt/ReportPane.h"
#include "tests/cli/CliRun.h"
#include "tests/dialogs/ModalAnswer.h"
#include "tests/support/TestFiles.h"

namespace windowtest {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs the window, runs Form_Load with the arguments and shows it.
    app::frmKelvane& Start(const std::vector<std::string>& arguments = {});

    template <typename T>
    T& Control(const char* name) {
        T* control = window_->findChild<T*>(name);
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }
    void Click(const char* button);
    void Type(const char* box, const std::string& latin1);
    std::string BoxText(const char* box);
    std::string PaneText() { return Control<platform::qt::ReportPane>("txt").Text(); }

    std::string Desktop() const { return (home_.Path() / "Desktop").string() + "/"; }
    std::string OutputFile() const { return Desktop() + "Kelvane_Output.txt"; }
    bool OutputExists() const;
    std::string Output() const { return testsupport::ReadFileBytes(OutputFile()); }

    // Clicks the button and checks the window against kelvane-cli with the
    // arguments on the same file: a report fills the pane with the same bytes
    // (and replaces the output file with them while chkOut is ticked); a
    // refused lookup puts the refusal alone in the pane and leaves the output
    // file as it was.
    void ExpectLikeCli(const char* button, const std::vector<std::string>& cliArgs);

    // A fixture file in the test's own folder.
    std::string WriteTrial(const std::string& name, const std::vector<uint8_t>& bytes) {
        return files_.Write(name, bytes);
    }
    const testsupport::TempDir& Files() const { return files_; }
    app::frmKelvane& Window() { return *window_; }

  private:
    testsupport::TempDir home_;
    testsupport::TempDir files_;
    std::unique_ptr<app::frmKelvane> window_;
};

// The answer to every plain box: OK.
inline std::deque<testsupport::BoxAnswer> OkTimes(int n) {
    return std::deque<testsupport::BoxAnswer>(n, testsupport::ClickButton("OK"));
}

}  // namespace windowtest
