// What our SVG and PDF files hold, the PDF read back by an independent
// reader (poppler's command-line tools) where the system has one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "plot/PictureFile.h"
#include "plot/Text.h"
#include "tests/plot/PlotFixtures.h"

#ifdef _WIN32
// Only the Linux runs read the files back; the Windows build still compiles the tests.
#define popen _popen
#define pclose _pclose
#endif

namespace {

// One drawing unit comes out as one PDF point with this layout, which the pixel test at the end
// relies on. Tests that need a title change a copy.
const plot::PictureLayout kPlotLayout{{1200, 800}, {1200, 800}, false, 1, ""};

// Matches do not overlap, since the search resumes behind the whole match: "aa" counts twice in
// "aaaa". The part must not be empty, because the position would then never advance.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string_view::npos; at += part.size()) ++n;
    return n;
}

TEST(PictureFiles, SvgHoldsOneLineOf51PointsPerStrideAndMean) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const std::string svg = plot::RenderSvg(kPlotLayout, [&](plot::Canvas& c, int) {
        plot::PaintNormalized(c, {0, 0, 1200, 800}, model);
    });
    int lines51 = 0;
    // The leading space ties the search to the start of an attribute name, so a longer name that
    // merely ends in "points" does not match.
    constexpr std::string_view kPoints = " points=\"";
    // Stepping one character past the match is enough to find the next tag; without it the search
    // would return the same polyline for ever.
    for (std::size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at) {
        const std::size_t start = svg.find(kPoints, at) + kPoints.size();
        const std::string_view points(svg.data() + start, svg.find('"', start) - start);
        // A point is written as x,y with one comma, so 51 commas mean 51 points. Shorter
        // polylines, such as a two-point event line, drop out here.
        if (Count(points, ",") == gait::kCurveSamples) ++lines51;
    }
    // Three panels, each: two left strides and their mean, one right stride and its mean.
    EXPECT_EQ(lines51, 3 * (2 + 1 + 1 + 1));
    // Each panel's curves inside a clip path of its own, every one opened and closed.
    EXPECT_EQ(Count(svg, "<clipPath id=\"c"), 3u);
    // This equality also needs the clip groups to be the sole groups in the file, as the closing
    // tag of another kind would be counted too.
    EXPECT_EQ(Count(svg, "<g clip-path"), Count(svg, "</g>"));
}

TEST(PictureFiles, ReportPdfHasAPagePerReportPage) {
    const auto pages = [](gait::clsGcdCalcs& calcs, const std::string& path) {
        const plot::PlotContent content = plot::BuildReport(calcs, path);
        // The 1200 x 800 passed in is a plot's size. A report is expected to get a page of its own
        // instead, A4 landscape in points, as the MediaBox check below shows.
        const plot::PictureLayout layout = plot::LayoutFor(content, {1200, 800});
        const std::string pdf = plot::RenderPdf(layout, [&](plot::Canvas& c, int page) {
            plot::PaintPlot(c, {0, 0, layout.Logical.Width, layout.Logical.Height}, content, std::nullopt, page);
        });
        // The space after "/Page" keeps the page tree's "/Type /Pages" out of the count. Equal
        // counts mean that no page has lost its box or received one of another size.
        EXPECT_EQ(Count(pdf, "/MediaBox [0 0 841.89 595.28]"), Count(pdf, "/Type /Page "));
        return Count(pdf, "/Type /Page ");
    };
    testsupport::OpenedCalcs known(testsupport::KnownCurveTrial());
    EXPECT_EQ(pages(known.calcs, known.opened.path), 1u);
    c3d::modKelvane sample;
    // KELVANE_SAMPLES has to be a string literal, because the path is formed by joining adjacent
    // literals.
    ASSERT_EQ(sample.OpenC3dFile(KELVANE_SAMPLES "/walk_sample.c3d"), c3d::kOpenOk);
    gait::TrialSplines splines(sample);
    gait::clsGcdCalcs calcs(splines);
    EXPECT_EQ(pages(calcs, KELVANE_SAMPLES "/walk_sample.c3d"), 2u);
}

TEST(PictureFiles, ThePdfsDocumentTitleIsThePictures) {
    // Each expected text is the whole dictionary with its closing brackets, so the first case also
    // shows that no Title entry is written. In the last one, FEFF is the byte order mark, followed
    // by 0048 for H, 00FC for ü, 20AC for the euro sign and 003F for the arrow's '?'.
    const struct {
        const char* title;
        const char* info;
    } cases[] = {
        {"", "<< /Producer (Kelvane) >>"},
        {"LKneeAngles - walk01.c3d", "<< /Producer (Kelvane) /Title (LKneeAngles - walk01.c3d) >>"},
        {"a (b) \\ c", "<< /Producer (Kelvane) /Title (a \\(b\\) \\\\ c) >>"},
        // Beyond ASCII: UTF-16 of the characters the drawing's encoding holds, '?' for the others.
        {"H\xC3\xBC\xE2\x82\xAC\xE2\x86\x92", "<< /Producer (Kelvane) /Title <FEFF004800FC20AC003F> >>"},
    };
    for (const auto& c : cases) {
        plot::PictureLayout layout = kPlotLayout;
        layout.Title = c.title;
        const std::string pdf = plot::RenderPdf(layout, [](plot::Canvas&, int) {});
        EXPECT_NE(pdf.find(c.info), std::string::npos) << c.title;
    }
}

// The program's standard output, or nothing when it cannot run.
std::optional<std::string> Output(const std::string& command) {
    // The command runs in a shell, which is why callers put their paths in quotes. Dropping the
    // error stream keeps a "not found" message out of the test log.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    // Appending by length rather than as a C string keeps zero bytes, which the binary image from
    // pdftoppm can contain.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // A program that is not installed shows up here and not at popen: the shell starts, fails to
    // find it and exits with a non-zero status.
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

TEST(PictureFiles, PdfTextReadsBackWithQuestionMarksForWhatTheFontLacks) {
    testsupport::TempDir dir;
    const std::string path = dir.Write(
        "text.pdf", plot::RenderPdf(kPlotLayout, [](plot::Canvas& c, int) {
            // The text mixes what needs escaping in a PDF string (parentheses and backslash) with
            // characters beyond ASCII. Of those, the arrow alone has no code in the font's
            // encoding.
            plot::DrawText(c, {100, 100, 600, 30}, "Knee (\xC2\xB0) \xE2\x86\x92 5 \xE2\x82\xAC \xC2\xB1 (a\\b)",
                           {20, true}, plot::kBlack, plot::HAlign::Left, plot::VAlign::Middle);
        }));
    const std::optional<std::string> text = Output("pdftotext -q '" + path + "' -");
    if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) cannot run here";
    EXPECT_NE(text->find("Knee (\xC2\xB0) ? 5 \xE2\x82\xAC \xC2\xB1 (a\\b)"), std::string::npos) << *text;
    const std::optional<std::string> fonts = Output("pdffonts '" + path + "'");
    // A missing result is a failure here and not a skip, because pdffonts comes in the same
    // package as pdftotext, which has just run.
    ASSERT_TRUE(fonts);
    EXPECT_NE(fonts->find("Helvetica-Bold"), std::string::npos) << *fonts;
}

TEST(PictureFiles, PdfTitleReadsBack) {
    plot::PictureLayout layout = kPlotLayout;
    // The literal is split because a hex escape takes in all the hex digits that follow it: joined
    // up, the f of "fte" would become part of \xBC.
    layout.Title =
        "H\xC3\xBC"
        "fte per stride - k\xC3\xA4the.c3d";
    testsupport::TempDir dir;
    const std::string path = dir.Write("title.pdf", plot::RenderPdf(layout, [](plot::Canvas&, int) {}));
    const std::optional<std::string> info = Output("pdfinfo '" + path + "'");
    if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) cannot run here";
    const std::size_t line = info->find("Title:");
    ASSERT_NE(line, std::string::npos) << *info;
    // The six characters of "Title:" are skipped first, then the spaces pdfinfo uses to line up
    // its values; the title runs to the end of that line.
    const std::size_t start = info->find_first_not_of(' ', line + 6);
    EXPECT_EQ(info->substr(start, info->find('\n', start) - start), layout.Title);
}

// A binary PPM image: rows from the top down, three bytes per pixel in the order red, green, blue.
// Bytes starts at the first pixel, with the header already removed.
struct Ppm {
    int Width = 0;
    int Height = 0;
    std::string Bytes;
    testsupport::Rgb At(int x, int y) const {
        // At width 1200, pixel (5, 2) starts at byte 3 * (2 * 1200 + 5) = 7215. Nothing checks the
        // range, so x and y must lie inside the image.
        const std::size_t at =
            3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x));
        // Plain char may be signed, so without the casts a bright channel above 127 would read as
        // negative.
        return {static_cast<unsigned char>(Bytes[at]), static_cast<unsigned char>(Bytes[at + 1]),
                static_cast<unsigned char>(Bytes[at + 2])};
    }
};

// Poppler draws the page at 72 dots per inch: one pixel per point, as the painters' units are.
TEST(PictureFiles, PdfDrawsTheMeanLineWhereThePainterPutIt) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    std::vector<plot::PanelFrame> frames;
    testsupport::TempDir dir;
    const std::string path = dir.Write("curves.pdf", plot::RenderPdf(kPlotLayout, [&](plot::Canvas& c, int) {
                                           // The frames are kept from the very painting that fills
                                           // the PDF, so the positions looked up below use the
                                           // same mapping as the drawn curves.
                                           frames = plot::PaintNormalized(c, {0, 0, 1200, 800}, model);
                                       }));
    const std::optional<std::string> ppm = Output("pdftoppm -r 72 -singlefile '" + path + "'");
    if (!ppm) GTEST_SKIP() << "pdftoppm (poppler-utils) cannot run here";
    Ppm image;
    int maxValue = 0, headerEnd = 0;
    // %n stores how many characters were read but does not count as a conversion, hence 3 and not
    // 4.
    ASSERT_EQ(std::sscanf(ppm->c_str(), "P6 %d %d %d%n", &image.Width, &image.Height, &maxValue, &headerEnd), 3);
    ASSERT_EQ(image.Width, 1200);
    // Exactly one whitespace byte separates the header from the pixels. Letting sscanf skip
    // whitespace there could swallow pixel bytes that happen to look like blanks.
    image.Bytes = ppm->substr(static_cast<std::size_t>(headerEnd) + 1);
    ASSERT_GE(image.Bytes.size(), 3u * 1200 * 800);
    const plot::PanelFrame& sagittal = frames[0];
    // Near the sine's peak and trough, at about 0.998 of its amplitude, the line runs almost
    // level, so a pixel column crosses it squarely and the middle of the crossing is well defined.
    for (double pct : {24.0, 76.0}) {
        SCOPED_TRACE(pct);
        const int x = static_cast<int>(std::lround(sagittal.XToDevice(pct)));
        const double mean = testsupport::kSineAmplitude * std::sin(2 * std::numbers::pi * pct / 100);
        int strongTop = -1, strongBottom = -1;
        for (int y = static_cast<int>(sagittal.Area.Top) + 1; y < sagittal.Area.Bottom(); ++y) {
            const testsupport::Rgb pixel = image.At(x, y);
            // Low green picks out the mean's full colour; the band and the single strides are
            // paler tints of the same red and are passed over.
            if (!testsupport::IsReddish(pixel, 15) || pixel.G >= 90) continue;
            if (strongTop < 0) strongTop = y;
            strongBottom = y;
        }
        ASSERT_GE(strongTop, 0);
        EXPECT_NEAR((strongTop + strongBottom) / 2.0, sagittal.YToDevice(mean), 1.5);
        EXPECT_TRUE(
            testsupport::IsGreenish(image.At(x, static_cast<int>(sagittal.YToDevice(testsupport::kRightLevel))), 60));
    }
}

}  // namespace
