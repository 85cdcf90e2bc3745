// The kelvane program itself, started as a process: the command line and the
// three start-up settings for looking at the window.
#include <gtest/gtest.h>
#include <QProcess>
#include <filesystem>

#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

// Gives each test a folder with its own program copy, home and trial, and runs the program there
// as a child process. The trial's path has blanks in both folder and file name, so the tests also
// cover paths that need joining or quoting.
class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy with the marker beside it, so the start-up check stays out.
        program_ = (dir_.Path() / "kelvane").string();
        std::filesystem::copy_file(KELVANE_PROGRAM, program_);
        dir_.Write("kelvane.manifest1", std::string());
        std::filesystem::create_directories(dir_.Path() / "home" / "Desktop");
        std::filesystem::create_directories(dir_.Path() / "my trials");
        trial_ = dir_.Write("my trials/walk 1.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents()).Build());
    }

    struct Run {
        // Stays -1 when the program had to be killed or crashed, so a test that expects 0 or 1
        // fails then too.
        int status = -1;
        std::string err;
    };
    // Runs the program to its end and returns its exit code and stderr. The test's settings are
    // inserted after the fixed variables, so a setting of the same name would win. A run needs
    // KELVANE_QUIT_AFTER_LOAD among its settings to end by itself.
    Run Start(const QStringList& arguments, const std::vector<std::pair<QString, QString>>& settings) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString((dir_.Path() / "home").string()));
        // With this variable left in, the desktop lookup could follow the user-dirs.dirs of
        // whoever runs the tests and miss the temporary Desktop that Output reads.
        environment.remove("XDG_CONFIG_HOME");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        for (const auto& [name, value] : settings) environment.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
        process.start(QString::fromStdString(program_), arguments);
        Run run;
        // The limit is two minutes, given in milliseconds. After the kill a second wait lets the
        // process go before its QProcess is destroyed.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end by itself";
            return run;
        }
        // An exit code means nothing after a crash, so only a normal exit passes it on.
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = process.readAllStandardError().toStdString();
        return run;
    }
    std::string Output() const {
        return testsupport::ReadFileBytes((dir_.Path() / "home" / "Desktop" / "Kelvane_Output.txt").string());
    }
    std::string Picture() const { return (dir_.Path() / "window.png").string(); }

    testsupport::TempDir dir_;
    std::string program_;
    std::string trial_;
};

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::string& png) {
    // Reads four bytes, highest first. 957 is stored as 00 00 03 BD: 3 * 256 + 189. Without the
    // unsigned casts BD could count as a negative char, and its sign bits would fill the whole
    // result.
    const auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // Width and height lie at bytes 16 and 20, behind the 8-byte signature and the chunk's length
    // and type. Fewer than 24 bytes, as from a picture not written, give 0 by 0 in place of a read
    // past the end.
    return png.size() >= 24 ? std::pair{word(16), word(20)} : std::pair{0, 0};
}

// Occurrences of the text in the run's stderr.
int Count(const std::string& err, const std::string& text) {
    // The search resumes one character after each hit, so overlapping occurrences would count as
    // well.
    int n = 0;
    for (std::size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
    return n;
}

TEST_F(Program, ClicksTakesAPictureAndQuits) {
    // Cuts the path at the blank in "my trials". The first argument becomes a quote and the path
    // up to "my", the second "trials/walk 1.c3d" and a quote; its inner blank stays. The + 1 below
    // leaves out the blank at the cut, which the program has to put back.
    const std::string part = trial_.substr(0, trial_.find(' ', trial_.find("my")));
    // The shell would hand over a quoted path with blanks in pieces: they are joined again.
    const QStringList arguments = {QString::fromStdString("\"" + part),
                                   QString::fromStdString(trial_.substr(part.size() + 1) + "\"")};
    const Run run = Start(arguments, {{"KELVANE_CLICK", "cmdShowStrikeOffEvents"},
                                      {"KELVANE_SCREENSHOT", QString::fromStdString(Picture())},
                                      {"KELVANE_QUIT_AFTER_LOAD", "1"}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The clicked button must write the same bytes as the command line tool's events report on the
    // same trial.
    EXPECT_EQ(Output(), testsupport::RunCli({"events", trial_}).out);
    const std::string png = testsupport::ReadFileBytes(Picture());
    EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(PngSize(png), (std::pair{957, 769})) << "the window's design size at 96 dpi";
}

TEST_F(Program, PlotSettingOpensThePlotWindowAndThePictureTakesBoth) {
    const Run run = Start({QString::fromStdString(trial_)}, {{"KELVANE_PLOT", "LTOE:normalized"},
                                                             {"KELVANE_SCREENSHOT", QString::fromStdString(Picture())},
                                                             {"KELVANE_QUIT_AFTER_LOAD", "1"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PngSize(testsupport::ReadFileBytes(Picture())), (std::pair{957, 769})) << "the main window unchanged";
    // The plot window's picture goes to a second file, named after the first with -plot before the
    // extension.
    const std::string plot = testsupport::ReadFileBytes((dir_.Path() / "window-plot.png").string());
    EXPECT_TRUE(plot.starts_with("\x89PNG")) << run.err;

    // A label the trial lacks opens no plot window; the box says why.
    std::filesystem::remove(dir_.Path() / "window-plot.png");
    const Run refused =
        Start({QString::fromStdString(trial_)}, {{"KELVANE_PLOT", "LKneeAngles:normalized"},
                                                 {"KELVANE_SCREENSHOT", QString::fromStdString(Picture())},
                                                 {"KELVANE_QUIT_AFTER_LOAD", "1"}});
    // A refused plot does not fail the run, unlike an unknown button name, which ends it with
    // status 1.
    EXPECT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(Count(refused.err, "point label not found"), 1) << refused.err;
    // The earlier picture was removed before this run, so a file found here could only be a new
    // one.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "window-plot.png"));
}

TEST_F(Program, UnknownButtonIsToldAndTheRunFails) {
    const Run run =
        Start({QString::fromStdString(trial_)}, {{"KELVANE_CLICK", "cmdNothing"}, {"KELVANE_QUIT_AFTER_LOAD", "1"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no button named cmdNothing"), std::string::npos) << run.err;
    EXPECT_EQ(Output(), "");
}

// QApplication takes options it knows, such as -reverse or -style with its value, out of the
// argument list. These cases name a trial exactly like such options, so its report appears only if
// the program uses the arguments as they were before Qt took them.
TEST_F(Program, ArgumentsQtKnowsAreTheTrialsPath) {
    const struct {
        QStringList arguments;
        std::string file;
    } cases[] = {
        {{"-reverse"}, "-reverse"},
        {{"-style", "windows.c3d"}, "-style windows.c3d"},
    };
    for (const auto& c : cases) {
        // The file lies in the run's working folder, where the bare name from the command line
        // finds it. The second case also needs its two arguments joined by a blank.
        const std::string file = dir_.Write(c.file, testsupport::SmallTrial().Build());
        const Run run = Start(c.arguments, {{"KELVANE_CLICK", "cmdShowHeaderInfo"}, {"KELVANE_QUIT_AFTER_LOAD", "1"}});
        EXPECT_EQ(run.status, 0) << run.err;
        // The report names the file as the command line gave it, relative to the working folder.
        std::string expected = testsupport::RunCli({"header", file}).out;
        // The tool was given the full path, so its first line, up to the first line break, is
        // swapped for one with the short name. The rest must match byte for byte.
        expected.replace(0, expected.find("\r\n"), "OpenC3dFileSpec: " + c.file);
        EXPECT_EQ(Output(), expected);
    }
}

// Each case pairs the settings with the tool's arguments for the same report. The blanks around "
// rate " go to both sides unchanged, so trimming on one side alone would show if it changed the
// report.
TEST_F(Program, SettingsFillTheBoxesBeforeTheClick) {
    const struct {
        std::vector<std::pair<QString, QString>> settings;
        std::vector<std::string> cli;
    } cases[] = {
        {{{"KELVANE_GROUP", "point"},
          {"KELVANE_PARAM", " rate "},
          {"KELVANE_CLICK", "cmdShowMatchingGroupAndMatchingParam"}},
         {"param", trial_, "point", " rate "}},
        {{{"KELVANE_POINT_LABEL", "LTOE"}, {"KELVANE_CLICK", "cmdShowPointDataWithEvents"}},
         {"points", trial_, "LTOE", "--events"}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<QString, QString>> settings = c.settings;
        settings.emplace_back("KELVANE_QUIT_AFTER_LOAD", "1");
        const Run run = Start({QString::fromStdString(trial_)}, settings);
        EXPECT_EQ(run.status, 0) << run.err;
        const testsupport::CliResult cli = testsupport::RunCli(c.cli);
        // The tool must succeed first, or two matching failures could pass as equal reports.
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(Output(), cli.out) << c.cli[0];
    }
}

TEST_F(Program, ScriptedRunsAnswerEveryBoxAndEnd) {
    // 600 zero bytes are no readable trial, so loading it brings up a box. The scripted run
    // answers that box itself and still takes its picture.
    const std::string broken = dir_.Write("broken.c3d", std::string(600, '\0'));
    const Run refused =
        Start({QString::fromStdString(broken)},
              {{"KELVANE_SCREENSHOT", QString::fromStdString(Picture())}, {"KELVANE_QUIT_AFTER_LOAD", "1"}});
    EXPECT_EQ(refused.status, 0) << refused.err;
    // Boxes are told on stderr with their title in front, so one "Kelvane: " means one box.
    EXPECT_EQ(Count(refused.err, "Kelvane: "), 1) << refused.err;
    EXPECT_EQ(Count(refused.err, "answered: OK"), 1) << refused.err;
    EXPECT_TRUE(testsupport::ReadFileBytes(Picture()).starts_with("\x89PNG"));

    // The overwrite question for each of the two strides' earlier GCD files.
    const struct {
        QString answer;  // "" for none: the default button
        int questions;
        std::string answered;
    } cases[] = {
        {"", 2, "answered: Yes\n"},
        {"yes to all", 1, "answered: Yes to All\n"},
        {"Cancel", 1, "answered: Cancel\n"},
        {"Maybe", 2, "answered: Yes\n"},
    };
    // The answer is matched without regard to case, as "yes to all" shows. One that names no
    // button, such as "Maybe", falls back to the default, Yes, just as no answer does.
    for (const auto& c : cases) {
        const std::filesystem::path folder = std::filesystem::path(trial_).parent_path();
        // Both files are laid down anew for each case, because the run before may have replaced
        // them and the question comes only for files that exist.
        for (const char* side : {"-L1.gcd", "-R1.gcd"}) dir_.Write("my trials/walk 1" + std::string(side), "old\r\n");
        std::vector<std::pair<QString, QString>> settings = {{"KELVANE_CLICK", "cmdWriteGcdFiles"},
                                                             {"KELVANE_QUIT_AFTER_LOAD", "1"}};
        if (!c.answer.isEmpty()) settings.emplace_back("KELVANE_ANSWER", c.answer);
        const Run run = Start({QString::fromStdString(trial_)}, settings);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(run.err, "Writing GCD file: The GCD file named '"), c.questions) << run.err;
        // The line break in the expected text keeps "answered: Yes" from also matching "answered:
        // Yes to All".
        EXPECT_EQ(Count(run.err, c.answered), c.questions) << run.err;
        // One file is enough to look at: Cancel comes at the first question, before either file is
        // approved, and the other answers replace both.
        const bool replaced = testsupport::ReadFileBytes((folder / "walk 1-R1.gcd").string()) != "old\r\n";
        EXPECT_EQ(replaced, c.answer != "Cancel") << c.answer.toStdString();
    }
}

}  // namespace
