// Runs over many files: the same bytes on one worker and on eight, the
// overwrite question under parallel workers, the progress line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/cli/CliRun.h"
#include "tests/gait/GaitFixtures.h"
#include "tests/support/SharedData.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCli;

// Every GCD file under the folder with its bytes.
std::map<std::string, std::string> GcdFiles(const fs::path& folder) {
    // Keyed by full path, so comparing two of these maps checks which files exist and what they
    // contain in one step.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".gcd")
            files[entry.path().string()] = testsupport::ReadFileBytes(entry.path().string());
    return files;
}

void RemoveGcdFiles(const fs::path& folder) {
    // The list is complete before the first removal, so no folder is being walked while its
    // entries disappear.
    for (const auto& [name, bytes] : GcdFiles(folder)) fs::remove(name);
}

// Runs each command twice over the same folder and compares status, both streams and the GCD
// files. Any output that depended on which worker finished first would differ between the runs.
TEST(CliBatch, EightWorkersWriteWhatOneWrites) {
    KELVANE_NEEDS_SHARED_DATA();
    testsupport::TempDir dir;
    std::vector<std::string> shared = testsupport::SharedDataFiles();
    shared.push_back(KELVANE_SAMPLES "/walk_sample.c3d");
    // Two copies at different depths repeat each file name, so files have to be told apart by
    // folder and the search has to go below the first level.
    for (const char* copy : {"copy1", "copy2/deeper"}) {
        fs::create_directories(dir.Path() / copy);
        for (const std::string& file : shared)
            dir.Write(std::string(copy) + "/" + fs::path(file).filename().string(), testsupport::ReadFileBytes(file));
    }
    const std::string folder = dir.Path().string();
    for (const std::vector<std::string>& command : {std::vector<std::string>{"measures"}, {"normalized"}, {"gcd"}}) {
        std::vector<std::string> one = {command[0], "-j", "1", folder}, eight = {command[0], "-j", "8", folder};
        if (command[0] == "normalized") one.push_back("LTOE"), eight.push_back("LTOE");
        const auto first = RunCli(one);
        // Taken before the removal, which has to come before the second run: GCD files left in
        // place would raise the overwrite question, and without a terminal that is answered by
        // Cancel.
        const auto gcdFirst = GcdFiles(dir.Path());
        RemoveGcdFiles(dir.Path());
        const auto second = RunCli(eight);
        EXPECT_EQ(second.status, first.status) << command[0];
        EXPECT_NE(first.status, 0) << command[0];  // the refused public files are part of the run
        EXPECT_EQ(second.out, first.out) << command[0];
        EXPECT_EQ(second.err, first.err) << command[0];
        EXPECT_FALSE(first.out.empty()) << command[0];
        EXPECT_EQ(GcdFiles(dir.Path()), gcdFirst) << command[0];
    }
    // The gcd command ran last, so its second set is still there. The count guards against two
    // empty sets having passed as equal.
    EXPECT_GT(GcdFiles(dir.Path()).size(), 100u);
}

// Four trials of three strides whose GCD files all exist.
struct FourOldTrials {
    testsupport::TempDir dir;
    std::vector<std::string> gcd;
    // Gives each trial old files under the three names its strides will be written to, twelve in
    // all. The text old is the mark by which Replaced tells an untouched file from a written one.
    FourOldTrials() {
        const auto bytes = testsupport::GaitTrial({testsupport::StillPoint("LKneeAngles", {1, 2, 3})},
                                                  testsupport::AlternatingEvents(0.5, 1.0, 2))
                               .Build();
        for (const char* name : {"a", "b", "c", "d"}) {
            dir.Write(std::string(name) + ".c3d", bytes);
            for (const char* stride : {"-L1.gcd", "-R1.gcd", "-L2.gcd"})
                gcd.push_back(dir.Write(std::string(name) + stride, "old"));
        }
    }
    int Replaced() const {
        int replaced = 0;
        for (const std::string& name : gcd) replaced += testsupport::ReadFileBytes(name) != "old";
        return replaced;
    }
};

// Counts matches that do not overlap. The part must not be empty, since the search moves on by its
// length.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

TEST(CliBatch, QuestionsComeInFileOrderAndYesToAllOrCancelHoldForTheRun) {
    // The typed 1 allows one file and the 2 allows all that follow, so twelve existing files raise
    // just two questions.
    const testsupport::CliTerminal yesThenAll{"1\n2\n", true};
    FourOldTrials one, eight;
    const auto single = RunCli({"gcd", "-j", "1", one.dir.Path().string()}, yesThenAll);
    const auto parallel = RunCli({"gcd", "-j", "8", eight.dir.Path().string()}, yesThenAll);
    for (const auto* r : {&single, &parallel}) {
        EXPECT_EQ(r->status, 0);
        EXPECT_EQ(Count(r->err, "? "), 2u) << r->err;
        EXPECT_EQ(Count(r->out, "Output: "), 12u) << r->out;
    }
    // The first two questions are a's first two strides, whatever the workers.
    const std::string a = (eight.dir.Path() / "a").string();
    EXPECT_LT(parallel.err.find("'" + a + "-L1.gcd'"), parallel.err.find("'" + a + "-R1.gcd'"));
    EXPECT_EQ(eight.Replaced(), 12);

    FourOldTrials cancelled;
    // Here the second answer, 3, cancels the run: the one file allowed before it is replaced and
    // the other eleven keep their old bytes, even with eight workers.
    const auto stop = RunCli({"gcd", "-j", "8", cancelled.dir.Path().string()}, {"1\n3\n", true});
    EXPECT_EQ(stop.status, 4);
    EXPECT_EQ(Count(stop.err, "? "), 2u) << stop.err;
    // A reverse search limited to position 0 finds the text only at the very start, so nothing may
    // come before the one finished file.
    EXPECT_EQ(stop.out.rfind("Output: " + (cancelled.dir.Path() / "a-L1.gcd").string() + "\r\nCancelled.\r\n", 0), 0u)
        << stop.out;
    EXPECT_EQ(cancelled.Replaced(), 1);

    // Without a terminal the first question is answered Cancel, unasked.
    FourOldTrials unasked;
    const auto none = RunCli({"gcd", unasked.dir.Path().string()});
    EXPECT_EQ(none.status, 4);
    EXPECT_EQ(unasked.Replaced(), 0);
    EXPECT_EQ(none.err, "");
}

TEST(CliBatch, ProgressLineOnlyOnATerminalAndRefusalsAtTheEnd) {
    FourOldTrials t;
    const std::string missing = (t.dir.Path() / "missing.c3d").string();
    // The folder holds four trials and the missing path makes five files; the four that open give
    // three strides each, hence twelve GCD files and one refusal.
    const std::vector<std::string> args = {"gcd", "--yes-to-all", t.dir.Path().string(), missing};
    const auto shown = RunCli(args, {"", false, true});
    EXPECT_EQ(shown.status, 11);
    const std::string summary = "Done: 5/5 files, 12 GCD files written, 1 refused, ";
    const std::size_t at = shown.err.find(summary);
    ASSERT_NE(at, std::string::npos) << shown.err;
    // Takes what follows the end of the summary line, so the rest of that line is not compared but
    // nothing except the refusal may come after it.
    EXPECT_EQ(shown.err.substr(shown.err.find('\n', at) + 1),
              missing + ": File open error while attempting to open C3D file.\n");

    // Two ways to have no progress line: a stream that is no terminal, and a terminal with
    // --quiet. The refusal must be reported in both.
    for (const testsupport::CliTerminal& hidden :
         {testsupport::CliTerminal{}, testsupport::CliTerminal{"", false, true}}) {
        std::vector<std::string> quiet = args;
        if (hidden.progressOnErr) quiet.insert(quiet.begin() + 1, "--quiet");
        const auto r = RunCli(quiet, hidden);
        EXPECT_EQ(r.status, 11);
        EXPECT_EQ(r.err, missing + ": File open error while attempting to open C3D file.\n");
    }
}

}  // namespace
