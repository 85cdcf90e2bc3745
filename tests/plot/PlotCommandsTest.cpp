// kelvane-cli plot and report: the file each writes, the refusals that write
// none, and every trial with strides drawn without a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>

#include "cli/PlotModule.h"
#include "platform/FileView.h"
#include "plot/Painters.h"
#include "plot/RecordingCanvas.h"
#include "tests/cli/CliRun.h"
#include "tests/gait/GaitFixtures.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/plot/PngPixels.h"
#include "tests/support/SharedData.h"

namespace {

using testsupport::RunCli;

// Runs each command from its arguments to the finished file. Only the leading bytes are compared,
// which is enough to tell a PNG, an SVG and a PDF apart.
TEST(PlotCommands, WriteEachFormatWholeUnderItsName) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const std::string out = (t.dir.Path() / "knee").string();
    const struct {
        std::vector<std::string> args;
        std::string file;
        // The hex escape in "\x89PNG" ends before the P, which is no hex digit, so the expected
        // text is the byte 0x89 and then three letters.
        std::string start;
    } cases[] = {
        {{"plot", t.path, "LKneeAngles", "-o", out + ".png", "--size", "640x480"}, out + ".png", "\x89PNG"},
        {{"plot", t.path, "LKneeAngles", "--normalized", "-o", out + ".svg"}, out + ".svg", "<?xml"},
        {{"report", t.path, "-o", out + ".pdf"}, out + ".pdf", "%PDF"},
    };
    for (const auto& c : cases) {
        const testsupport::CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.file << r.err;
        // A file shorter than the expected start gives a shorter substring, so an empty picture
        // fails here too.
        EXPECT_EQ(testsupport::ReadFileBytes(c.file).substr(0, c.start.size()), c.start);
    }
    // The four entries are the trial's own file and the three pictures, so one leftover beside
    // them would make five.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.Path()), {}), 4);  // no temporaries left
}

TEST(PlotCommands, MissingLabelOrStridesExitsThreeWithoutAFile) {
    testsupport::OpenedTrial withStrides(testsupport::KnownCurveTrial());
    testsupport::OpenedTrial noStrides(testsupport::SmallTrial(), "still.c3d");
    // The refused commands share this name, so a case that wrote it would also fail the existence
    // check of the cases after it. Keep commands that succeed out of these lists.
    const std::string out = (withStrides.dir.Path() / "out.png").string();
    const struct {
        std::vector<std::string> args;
        // The same missing label is told in different words over time and per stride, so each
        // wording has its own case. The last two cases use the trial without strides.
        std::string message;
    } cases[] = {
        {{"plot", withStrides.path, "LHipAngles", "-o", out}, "label not found: LHipAngles"},
        {{"plot", withStrides.path, "LHipAngles", "--normalized", "-o", out}, "point label not found"},
        {{"plot", noStrides.path, "LHEE", "--normalized", "-o", out}, "valid PIG events not found"},
        {{"report", noStrides.path, "-o", out}, "No valid stride events were found."},
    };
    for (const auto& c : cases) {
        const testsupport::CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 3) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
    // A usage error names what is wrong, then the command's own usage.
    const struct {
        std::vector<std::string> args;
        // A --dpi of 150 lies within 24 to 600, so its cases are refused for where the option
        // stands (beside --size, for a PDF, under plot) and not for its value; 20 is refused for
        // its value.
        std::string problem;
    } usage[] = {
        {{"plot", withStrides.path, "LKneeAngles", "-o", out + ".gif"},
         out + ".gif: the picture's name must end in .png, .svg or .pdf."},
        {{"plot", withStrides.path, "LKneeAngles", "-o", out, "--size", "0x0"},
         "--size takes WIDTHxHEIGHT in pixels, 16 to 10000 each."},
        {{"plot", withStrides.path, "LKneeAngles", "-o"}, "-o needs a value"},
        {{"plot", withStrides.path, "-o", out}, "FILE and LABEL expected"},
        {{"report", withStrides.path}, "missing -o OUT"},
        {{"report", withStrides.path, "--bogus", "-o", out}, "unknown option '--bogus'"},
        {{"report", withStrides.path, "-o", out, "--dpi", "20"}, "--dpi takes a whole number from 24 to 600."},
        {{"report", withStrides.path, "-o", out, "--dpi", "150", "--size", "800x600"},
         "give one of --size and --dpi, once"},
        {{"report", withStrides.path, "-o", out + ".pdf", "--dpi", "150"},
         "--size and --dpi are for a .png report; the PDF's pages are A4"},
        {{"plot", withStrides.path, "LKneeAngles", "-o", out, "--dpi", "150"}, "unknown option '--dpi'"},
    };
    for (const auto& u : usage) {
        const testsupport::CliResult r = RunCli(u.args);
        // Status 2 means that the command line itself is wrong, while status 3 above means that
        // the trial lacks the label or the strides asked for.
        EXPECT_EQ(r.status, 2) << u.problem;
        // With position 0, rfind can match only at the very start, so this is a prefix test: the
        // problem fills the first line, the usage of the same command begins the second, and the
        // rest of the usage is left open.
        EXPECT_EQ(r.err.rfind("kelvane-cli " + u.args[0] + ": " + u.problem + "\nUsage: kelvane-cli " + u.args[0], 0),
                  0u)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << u.problem;
    }
}

// A PNG's 32-bit number at a byte position.
int PngWord(const std::string& png, std::size_t at) {
    // The most significant byte comes first: 0, 0, 4, 99 gives 4 * 256 + 99 = 1123. The cast keeps
    // bytes above 127 from counting as negative where char is signed. The number must fit an int,
    // and at() throws if the text ends too early.
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(png.at(i));
    return value;
}

// Its width and height as its header gives them.
std::pair<int, int> PngSize(const std::string& png) { return {PngWord(png, 16), PngWord(png, 20)}; }

// The dots per inch it states (its pHYs chunk counts them per metre); 0 for none.
double PngDpi(const std::string& png) {
    // The four letters of the chunk's name are followed at once by its horizontal count, hence the
    // + 4. An inch is 0.0254 m, so 11811 dots per metre give 299.9994 dpi.
    const std::size_t chunk = png.find("pHYs");
    return chunk == std::string::npos ? 0 : PngWord(png, chunk + 4) * 0.0254;
}

TEST(PlotCommands, TheReportsPngTakesAPageSizeOrAResolution) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const std::string out = (t.dir.Path() / "report.png").string();
    // Each PNG states the resolution at which its page prints A4.
    const struct {
        std::vector<std::string> options;
        std::pair<int, int> size;
        double dpi;
    } cases[] = {
        {{}, {1123, 794}, 96},                                   // A4 landscape at 96 dpi, as before
        {{"--dpi", "300"}, {3508, 2480}, 300},                   // 297 by 210 mm at 300 dpi
        {{"--size", "800x800"}, {800, 800}, 96 * 800.0 / 1123},  // a square page: the A4 page centred in it
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"report", t.path, "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const testsupport::CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The cases write to the same name, so each picture has to be read back before the next
        // run replaces it.
        const std::string png = testsupport::ReadFileBytes(out);
        EXPECT_EQ(PngSize(png), c.size);  // the trial's one page
        // The PNG holds whole dots per metre, so the resolution comes back slightly off: 96 dpi is
        // 3779.5 per metre, and 3780 reads as 96.012. A tolerance of one part in a thousand, here
        // 0.096, takes that in.
        EXPECT_NEAR(PngDpi(png), c.dpi, c.dpi * 1e-3);
        // Only the square page has margins to probe, so the other sizes stop here without being
        // decoded.
        if (c.size.first != c.size.second) continue;
        const std::unique_ptr<testsupport::PngPixels> pixels = testsupport::DecodePng(png);
        ASSERT_TRUE(pixels);
        // 800 wide, so 565 high, from row 117: white above and below, the knee's panels inside.
        const auto whiteRow = [&](int y) {
            // A pixel counts as white while its channels add up to at least 750 of 765, and the
            // first darker one settles the row.
            for (int x = 0; x < pixels->Width(); ++x)
                if (const testsupport::Rgb p = pixels->At(x, y); p.R + p.G + p.B < 3 * 250) return false;
            return true;
        };
        // The A4 page covers about rows 117 to 682 of the 800, so 110 and 690 lie a few rows
        // outside it and 200 well inside.
        EXPECT_TRUE(whiteRow(110));
        EXPECT_TRUE(whiteRow(690));
        EXPECT_FALSE(whiteRow(200));
    }
}

TEST(PlotCommands, ThePdfsTitleNamesThePictureAndTheTrial) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const std::string out = (t.dir.Path() / "out.pdf").string();
    const struct {
        std::vector<std::string> args;
        std::string title;
    } cases[] = {
        {{"report", t.path, "-o", out}, "/Title (Gait report - walk.c3d)"},
        {{"plot", t.path, "LKneeAngles", "--normalized", "-o", out}, "/Title (LKneeAngles per stride - walk.c3d)"},
    };
    for (const auto& c : cases) {
        const testsupport::CliResult r = RunCli(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The title is looked for in the raw bytes, so it has to stand in the PDF as plain,
        // uncompressed text. It carries the trial's file name without the directory.
        EXPECT_NE(testsupport::ReadFileBytes(out).find(c.title), std::string::npos) << c.title;
    }
}

// The first point label over time and per stride, and the report, of every
// trial with strides.
TEST(PlotCommands, EveryTrialWithStridesDraws) {
    KELVANE_NEEDS_SHARED_DATA();
    std::vector<std::string> files = testsupport::SharedDataFiles();
    files.push_back(KELVANE_SAMPLES "/walk_sample.c3d");
    int drawn = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        c3d::modKelvane trial;
        // The open must come first, as the stride count is read from the opened trial. Files that
        // do not open, or have no valid stride, are passed over without failing the test.
        if (trial.OpenC3dFile(path) != c3d::kOpenOk || trial.Trial().Events.ValidStrideCount == 0) continue;
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        const std::string label = trial.PointLabels()(1);
        const plot::TimeSeriesModel series = plot::BuildTimeSeries(trial, label);
        const plot::NormalizedModel curves = plot::BuildNormalized(calcs, label);
        const plot::ReportModel report = plot::BuildReport(calcs, path);
        EXPECT_FALSE(series.Panels.empty());
        // One recording canvas takes all the drawing of a trial, so nothing is written to disk and
        // only the number of panel frames is checked.
        plot::RecordingCanvas canvas;
        EXPECT_EQ(plot::PaintTimeSeries(canvas, {0, 0, 800, 600}, series).size(), series.Panels.size());
        // Curves per stride fill three panels whatever the label, while the panels over time are
        // counted from the model above.
        EXPECT_EQ(plot::PaintNormalized(canvas, {0, 0, 800, 600}, curves).size(), 3u);
        for (int page = 0; page < static_cast<int>(report.Pages.size()); ++page)
            plot::PaintReportPage(canvas, report, page);
        ++drawn;
    }
    // Without this floor the test would pass even if every file had been skipped.
    EXPECT_GE(drawn, 5);
}

// A trial whose file changes after the open, while its picture is read from
// it, leaves no picture, and the command names the change with status 1. The
// same call on the file as it was writes the picture.
TEST(PlotCommands, ATrialThatChangesWhileItsPictureIsReadLeavesNoPicture) {
    platform::InstallMappingGuard();
    const struct {
        plot::PlotRequest request;
        const char* picture;
    } cases[] = {{{plot::PlotKind::OverTime, "LKneeAngles"}, "knee.png"},
                 {{plot::PlotKind::Normalized, "LKneeAngles"}, "knee.svg"},
                 {{plot::PlotKind::Report, ""}, "report.pdf"}};
    for (const auto& c : cases)
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.picture) + (changed ? " changed" : " as it was"));
            // Each round opens a trial of its own, because the changed round cuts the file short.
            testsupport::OpenedTrial t(testsupport::Widened(testsupport::KnownCurveTrial()));
            ASSERT_EQ(t.code, c3d::kOpenOk);
            // The cut comes after the open has succeeded, so the loss can show only when the
            // picture reads its samples. The trial has to be longer than 4096 bytes, or this would
            // not shorten it.
            if (changed) std::filesystem::resize_file(t.path, 4096);
            cli::PictureArgs args;
            args.Output = (t.dir.Path() / c.picture).string();
            // The error text goes to a directory of its own, so that it does not add to the files
            // counted beside the trial below.
            testsupport::TempDir streams;
            cli::Io io;
            io.err = testsupport::OpenStream(streams, "err");
            const int status = cli::WriteTrialPicture(t.trial, t.path, c.request, args, io);
            // Closing flushes the buffered text to disk, so it must come before the file is read
            // back.
            std::fclose(io.err);
            EXPECT_EQ(status, changed ? 1 : 0);
            EXPECT_EQ(testsupport::ReadFileBytes((streams.Path() / "err").string()),
                      changed ? t.path + ": The file changed while it was being read.\n" : "");
            EXPECT_EQ(std::filesystem::exists(args.Output), !changed);
            // After a change only the trial is left, with neither a picture nor a part of one;
            // otherwise the picture stands beside it.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.Path()), {}), changed ? 1 : 2);
        }
}

#ifndef _WIN32
// Only a module beside the program's own file, found by an absolute path, is loaded.
TEST(PlotCommands, TheModuleIsFoundOnlyFromAnAbsoluteProgramPath) {
    // An empty name, a bare name and relative paths depend on the working directory or the search
    // path, so they yield no module path.
    for (const char* unknown : {"", "kelvane-cli", "bin/kelvane-cli", "../lib/kelvane-cli"})
        EXPECT_FALSE(cli::PlotModulePath(unknown)) << unknown;
    testsupport::TempDir dir;
    // No bin directory or program is created here, so the path has to be worked out from the name
    // alone, without either being present.
    const auto found = cli::PlotModulePath((dir.Path() / "bin" / "kelvane-cli").string());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->is_absolute());
}
#endif

// A sample that is not a number is told once, and every line on stderr names the trial.
TEST(PlotCommands, ASampleThatIsNotANumberIsToldAndEveryLineNamesTheTrial) {
    testsupport::TempDir dir;
    const testsupport::TrackedPoint broken{
        "LKneeAngles", [](double t) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            // At 100 frames a second, counted from 1 at 0 s, the samples at 1.01 and 1.02 s are
            // frames 102 and 103. The bounds lie halfway between samples, so rounding of t cannot
            // move one across. Only X is broken; Y and Z stay finite.
            return t > 1.005 && t < 1.025 ? testsupport::Xyz{nan, 2, 3} : testsupport::Xyz{1, 2, 3};
        }};
    const std::string path =
        dir.Write("walk.c3d", testsupport::GaitTrial({broken, testsupport::StillPoint("RKneeAngles", {4, 5, 6})},
                                                     testsupport::AlternatingEvents(0.5, 1.0, 2))
                                  .Build());
    const std::string out = (dir.Path() / "knee.png").string();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"plot", path, "LKneeAngles", "-o", out},
                                                 {"plot", path, "LKneeAngles", "--normalized", "-o", out}}) {
        const testsupport::CliResult r = RunCli(args);
        // A broken sample brings a warning and not a refusal, so the picture is still made with
        // status 0.
        EXPECT_EQ(r.status, 0) << r.err;
        // The message has to open the error text and name the first broken frame, 102, though the
        // next one is broken too.
        EXPECT_EQ(r.err.rfind(path + ": LKneeAngles has a sample that is not a finite number at frame 102\n", 0), 0u)
            << r.err;
        std::set<std::string> lines;
        // Each step goes to just past the next newline and the loop ends at the end of the text,
        // so the last line must end in a newline as well. Empty error text gives no rounds.
        for (std::size_t at = 0; at < r.err.size(); at = r.err.find('\n', at) + 1) {
            EXPECT_EQ(r.err.compare(at, path.size() + 2, path + ": "), 0) << r.err.substr(at);
            // insert reports false for a line already in the set, so a message told twice fails.
            // The set is new for each command, as both may give the same warning.
            EXPECT_TRUE(lines.insert(r.err.substr(at, r.err.find('\n', at) - at)).second) << r.err;
        }
    }
}

}  // namespace
