// kelvane-cli report over more than one trial: one report of a session, or
// one report per trial into a folder by the batch commands' rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCli;

// Writes a synthetic walking trial under the temporary folder and returns its path. The generated
// subject name is removed and added anew, so that a test can give two trials different subjects.
std::string WriteWalk(const testsupport::TempDir& dir, const std::string& name, int frames,
                      const std::string& subject = "Walker01") {
    samplegen::TrialOptions options;
    options.frames = frames;
    c3dwriter::C3dWriter w = samplegen::MakeWalkingTrial(options);
    w.RemoveParameter("SUBJECTS", "NAMES");
    w.AddStrings("SUBJECTS", "NAMES", {subject});
    // The name may hold folders, as "lab/day2/walk2.c3d" does, and these must exist before the
    // file is written.
    fs::create_directories((dir.Path() / name).parent_path());
    return dir.Write(name, w.Build());
}

// Counts the page objects in the PDF's raw bytes. The " /" that ends the pattern keeps the page
// tree's "/Type /Pages" from being counted. This relies on page dictionaries being stored
// uncompressed, with another key right after the type.
std::size_t PdfPages(const std::string& path) {
    const std::string pdf = testsupport::ReadFileBytes(path);
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page /"); at != std::string::npos; at = pdf.find("/Type /Page /", at + 1))
        ++pages;
    return pages;
}

// Runs the same two walks as a folder, as named files and as a PNG, then adds a trial of another
// subject.
TEST(ReportSets, ASessionIsOneReportAndATrialWithoutStridesIsLeftOut) {
    testsupport::TempDir dir;
    const std::string a = WriteWalk(dir, "session/walk1.c3d", 400), b = WriteWalk(dir, "session/walk2.c3d", 500);
    const std::string still = dir.Write("session/static.c3d", testsupport::SmallTrial().Build());
    const std::string out = (dir.Path() / "session.pdf").string();
    const std::string one = (dir.Path() / "one.pdf").string();
    ASSERT_EQ(RunCli({"report", a, "-o", one}).status, 0);

    // The folder also holds the static trial, so the status is 3 although the session's report is
    // written.
    const auto run = RunCli({"report", (dir.Path() / "session").string(), "-o", out});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, still + ": No valid stride events were found. The trial is left out of the session.\n");
    // The curve pages of one trial, and the page of the trials' tables.
    EXPECT_EQ(PdfPages(out), PdfPages(one) + 1);
    // Files named give the same session as their folder.
    const std::string named = (dir.Path() / "named.pdf").string();
    // No trial is left out here, hence status 0. The equal bytes below show that the static trial
    // leaves no trace in the folder's PDF and that both ways take the walks in the same order.
    ASSERT_EQ(RunCli({"report", a, b, "-o", named}).status, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(named), testsupport::ReadFileBytes(out));
    EXPECT_NE(testsupport::ReadFileBytes(named).find("/Title (Gait report - walk1.c3d, walk2.c3d)"), std::string::npos);
    // A .png session takes the page size asked for, as one trial's report does: A4 at 150 dpi is 1754 wide.
    const std::string png = (dir.Path() / "session.png").string();
    ASSERT_EQ(RunCli({"report", a, b, "-o", png, "--dpi", "150"}).status, 0);
    // A PNG's width is a big-endian 32-bit number at byte 16, after the 8-byte signature and the
    // header chunk's length and type. Its low two bytes are enough here: 0x06 and 0xDA give 6 *
    // 256 + 218 = 1754.
    const std::string header = testsupport::ReadFileBytes(png).substr(16, 4);
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ((static_cast<unsigned char>(header[2]) << 8) | static_cast<unsigned char>(header[3]), 1754);

    // Trials of two subjects make no report.
    const std::string other = WriteWalk(dir, "other.c3d", 400, "Walker02");
    const std::string mixed = (dir.Path() / "mixed.pdf").string();
    const auto refused = RunCli({"report", a, other, "-o", mixed});
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, mixed +
                               ": not written: the trials name different subjects: Walker01 (walk1.c3d), "
                               "Walker02 (other.c3d)\n");
    EXPECT_FALSE(fs::exists(mixed));
}

// Compares a parallel and a serial batch with reports made one at a time, then covers name clashes
// and wrong usage.
TEST(ReportSets, PerTrialWritesOneReportPerTrialBesideTheOthersPlaces) {
    testsupport::TempDir dir;
    WriteWalk(dir, "lab/walk1.c3d", 400);
    WriteWalk(dir, "lab/day2/walk2.c3d", 500);
    const std::string still = dir.Write("lab/static.c3d", testsupport::SmallTrial().Build());
    const std::string lab = (dir.Path() / "lab").string();
    const fs::path out = dir.Path() / "reports", serial = dir.Path() / "serial";

    // The static trial alone makes the status 3; the other trials' reports are still written.
    // Folders below the input are kept, so lab/day2/walk2.c3d becomes reports/day2/walk2.pdf.
    const auto run = RunCli({"report", lab, "-o", out.string(), "--per-trial", "-j", "2", "--quiet"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, still + ": No valid stride events were found.\n");
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(RunCli({"report", "--per-trial", lab, "-o", serial.string(), "-j", "1"}).status, 3);
    for (const char* report : {"walk1.pdf", "day2/walk2.pdf"}) {
        SCOPED_TRACE(report);
        // Each as the trial's own report, whatever the number of workers.
        const std::string own = (dir.Path() / "own.pdf").string();
        // Leads from the report back to its trial: "day2/walk2.pdf" becomes lab/day2/walk2.c3d.
        const std::string trial = (fs::path(lab) / report).replace_extension(".c3d").string();
        ASSERT_EQ(RunCli({"report", trial, "-o", own}).status, 0);
        EXPECT_EQ(testsupport::ReadFileBytes((out / report).string()), testsupport::ReadFileBytes(own));
        EXPECT_EQ(testsupport::ReadFileBytes((serial / report).string()), testsupport::ReadFileBytes(own));
    }
    EXPECT_FALSE(fs::exists(out / "static.pdf"));

    // Two trials named whose reports would take one name: the second is refused.
    const std::string again = WriteWalk(dir, "copy/walk1.c3d", 400);
    const fs::path both = dir.Path() / "both";
    // Files named one by one bring no folder along, so lab/walk1.c3d and copy/walk1.c3d both lead
    // to both/walk1.pdf. This ends with status 1, unlike the 3 of a trial without strides.
    const auto clash =
        RunCli({"report", "--per-trial", (fs::path(lab) / "walk1.c3d").string(), again, "-o", both.string()});
    EXPECT_EQ(clash.status, 1);
    EXPECT_EQ(clash.err, again + ": its report would take the name " + (both / "walk1.pdf").string() + " of " +
                             (fs::path(lab) / "walk1.c3d").string() + "'s\n");

    // Command lines refused with status 2: one without an output folder, and one whose -o is an
    // existing file.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } usage[] = {
        {{"report", "--per-trial", lab}, "--per-trial needs -o OUTDIR"},
        {{"report", "--per-trial", lab, "-o", still}, still + ": with --per-trial, -o names a folder"},
    };
    for (const auto& u : usage) {
        const auto r = RunCli(u.args);
        EXPECT_EQ(r.status, 2);
        // A match at position 0 means that the message starts with this text; whatever follows it
        // is left open.
        EXPECT_EQ(r.err.rfind("kelvane-cli report: " + u.problem, 0), 0u) << r.err;
    }
}

}  // namespace
