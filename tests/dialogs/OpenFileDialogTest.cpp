/*
 * Checks how a picked path ends up in the four open-file globals, and how the filter text is cut
 * and converted on the way. One test installs a chooser that returns a scripted path and keeps the
 * request it was given. The last two run the real Qt dialog: ShowOpenFileDialog blocks, so a timer
 * that types into the dialog must be started before the call.
 */
#include "dialogs/qt/OpenFileDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/support/TestFiles.h"

namespace {

using dialogs::gbOpenFileOK;
using dialogs::gsOpenFileFolder;
using dialogs::gsOpenFileName;
using dialogs::gsOpenFileSpec;

// The length is given because the text holds NULs, at which a plain literal would end: 17
// characters, a NUL, 5 characters and a NUL make 24.
const std::string kC3dFilter("C3D Files (*.c3d)\0*.c3d\0", 24);
constexpr uint32_t kOpenFlags = dialogs::kOfnFileMustExist | dialogs::kOfnPathMustExist | dialogs::kOfnHideReadOnly;

class OpenFileDialogTest : public ::testing::Test {
  protected:
    // The chooser is global. Dropping it here lets the tests that set none reach the Qt dialog,
    // whatever ran before them.
    void TearDown() override { dialogs::SetOpenFileChooser({}); }
};

// Blanks in front of the NUL stay: "a b " followed by two NULs keeps its last blank.
TEST(TrimAtNull, CutsBeforeTheFirstNul) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {std::string("ab\0cd", 5), "ab"},
        {std::string("\0ab", 3), ""},
        {std::string("a b \0\0", 6), "a b "},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogs::TrimAtNull(c.in), c.out);
}

// Each description and its pattern list become one Qt filter: semicolons turn into blanks, and
// ";;" joins the filters. A description that already shows its patterns, like "C3D Files (*.c3d)",
// does not get them a second time.
TEST(QtNameFilters, PairsBecomeQtFilters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {kC3dFilter, "C3D Files (*.c3d)"},
        {std::string("Text\0*.txt;*.log\0All\0*.*\0", 25), "Text (*.txt *.log);;All (*.*)"},
        {std::string("Trials\0*.c3d\0", 13), "Trials (*.c3d)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogs::QtNameFilters(c.in), c.out) << c.out;
}

// The folder keeps its closing slash, so "/trials/a.c3d" splits into "/trials/" and "a.c3d".
// Blanks around the path and anything from a NUL on are dropped before the split, while blanks
// inside it stay. A chooser that returns no path gives "none" and a false flag.
TEST_F(OpenFileDialogTest, AnswerFillsTheFourGlobals) {
    const struct {
        std::optional<std::string> answer;
        std::string fileSpec, folder, name;
        bool ok;
    } cases[] = {
        {"/trials/a.c3d", "/trials/a.c3d", "/trials/", "a.c3d", true},
        {"a.c3d", "a.c3d", "", "a.c3d", true},
        {std::string("  /my trials/walk 1.c3d \0rest", 30), "/my trials/walk 1.c3d", "/my trials/", "walk 1.c3d", true},
        {"/trials/", "/trials/", "/trials/", "", true},
        {std::nullopt, "none", "", "", false},
    };
    for (const auto& c : cases) {
        // Values of an earlier answer must not survive.
        gsOpenFileSpec = gsOpenFileFolder = gsOpenFileName = "stale";
        // Starts at the opposite of the expected value, so a call that leaves the flag alone
        // fails.
        gbOpenFileOK = !c.ok;
        dialogs::OpenFileRequest seen;
        // The chooser stays installed after this pass and refers to its locals. The next pass
        // replaces it before another dialog is asked for, and TearDown drops the last one.
        dialogs::SetOpenFileChooser([&](const dialogs::OpenFileRequest& request) {
            seen = request;
            return c.answer;
        });
        QWidget owner;
        dialogs::ShowOpenFileDialog(&owner, kC3dFilter, "/start", kOpenFlags, "Kelvane");
        EXPECT_EQ(gsOpenFileSpec, c.fileSpec);
        EXPECT_EQ(gsOpenFileFolder, c.folder);
        EXPECT_EQ(gsOpenFileName, c.name);
        EXPECT_EQ(gbOpenFileOK, c.ok);
        EXPECT_EQ(seen.owner, &owner);
        // The request carries the filter raw, NULs included; it is not yet in Qt's form.
        EXPECT_EQ(seen.filter, kC3dFilter);
        EXPECT_EQ(seen.initialFolder, "/start");
        EXPECT_EQ(seen.flags, kOpenFlags);
        EXPECT_EQ(seen.title, "Kelvane");
    }
}

struct SeenDialog {
    QStringList filters;
    QString title;
    bool existingOnly = false;
    int refusals = 0;  // message boxes the dialog showed over itself
};

// Drives the real dialog: types each entry into its file name box and
// presses Return; an empty entry presses Escape. A box the dialog shows over
// itself (a file that does not exist) is dismissed and counted.
void AnswerFileDialog(std::vector<QString> entries, SeenDialog& seen) {
    // Lives on the heap because this function returns before the dialog opens. The caller's seen
    // is held by reference and must outlive the dialog.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, entries, &seen]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        // Looked for first: while such a box is up, it is the active modal widget and the file
        // dialog behind it is not.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            ++seen.refusals;
            return box->accept();
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible()) return;
        seen.filters = dialog->nameFilters();
        seen.title = dialog->windowTitle();
        seen.existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        const QString entry = entries.front();
        entries.erase(entries.begin());
        // Queued, so that the poll goes on while a box the key opens is shown.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, edit, entry] {
                // Without the name box the dialog is cancelled, so the test fails on its checks
                // instead of hanging.
                if (entry.isEmpty() || !edit) return QTest::keyClick(dialog, Qt::Key_Escape);
                edit->setText(entry);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            Qt::QueuedConnection);
        // The timer goes with the last entry, since another tick would read the front of an empty
        // list. A box raised by the last entry is therefore not dismissed.
        if (entries.empty()) poll->deleteLater();
    });
    poll->start();
}

TEST_F(OpenFileDialogTest, QtDialogOpensExistingC3dFilesOnly) {
    testsupport::TempDir dir;
    const std::string trial = dir.Write("walk.c3d", std::string("x"));
    const std::string missing = (dir.Path() / "missing.c3d").string();
    SeenDialog seen;
    // A missing file is refused and the dialog stays open; the existing one is taken.
    AnswerFileDialog({QString::fromStdString(missing), QString::fromStdString(trial)}, seen);
    dialogs::ShowOpenFileDialog(nullptr, kC3dFilter, dir.Path().string(), kOpenFlags, "Kelvane");
    EXPECT_TRUE(gbOpenFileOK);
    EXPECT_EQ(gsOpenFileSpec, trial);
    EXPECT_EQ(gsOpenFileName, "walk.c3d");
    EXPECT_EQ(gsOpenFileFolder, dir.Path().string() + "/");
    EXPECT_EQ(seen.filters, QStringList{"C3D Files (*.c3d)"});
    EXPECT_EQ(seen.title, "Kelvane");
    EXPECT_TRUE(seen.existingOnly);
    EXPECT_EQ(seen.refusals, 1);
}

// Rejecting the real dialog must end in the same values as a chooser that returns no path.
TEST_F(OpenFileDialogTest, EscapeInQtDialogGivesTheCancelValues) {
    SeenDialog seen;
    AnswerFileDialog({QString()}, seen);
    dialogs::ShowOpenFileDialog(nullptr, kC3dFilter, "", kOpenFlags, "Kelvane");
    EXPECT_FALSE(gbOpenFileOK);
    EXPECT_EQ(gsOpenFileSpec, "none");
    EXPECT_EQ(gsOpenFileFolder, "");
    EXPECT_EQ(gsOpenFileName, "");
}

}  // namespace
