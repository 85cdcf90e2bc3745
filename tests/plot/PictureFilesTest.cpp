// What the SVG and PDF files hold.
#include <gtest/gtest.h>

#include <regex>

#include "plot/PictureFile.h"
#include "tests/plot/PlotFixtures.h"

namespace {

TEST(PictureFiles, SvgHoldsOneLineOf51PointsPerStrideAndMean) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    const plot::NormalizedModel model = plot::BuildNormalized(t.calcs, "LKneeAngles");
    const std::string svg =
        plot::RenderPicture(plot::PictureFormat::Svg, {{1200, 800}, {1200, 800}, false, 1}, [&](plot::Canvas& c, int) {
            plot::PaintNormalized(c, {0, 0, 1200, 800}, model);
        });
    const std::regex polyline("<polyline[^>]*points=\"([^\"]*)\"");
    int lines51 = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
        const std::string points = (*it)[1];
        std::size_t pairs = 0;
        for (std::size_t at = 0; (at = points.find(',', at)) != std::string::npos; ++at) ++pairs;
        if (pairs == gait::kCurveSamples) ++lines51;
    }
    // Three panels, each: two left strides and their mean, one right stride and its mean.
    EXPECT_EQ(lines51, 3 * (2 + 1 + 1 + 1));
}

TEST(PictureFiles, ReportPdfHasAPagePerReportPage) {
    const auto pages = [](gait::clsGcdCalcs& calcs, const std::string& path) {
        const plot::ReportModel report = plot::BuildReport(calcs, path);
        const plot::PlotContent content = report;
        const std::string pdf =
            plot::RenderPicture(plot::PictureFormat::Pdf, plot::LayoutFor(content, {1200, 800}),
                                [&](plot::Canvas& c, int page) { plot::PaintReportPage(c, report, page); });
        const std::regex page("/Type\\s*/Page\\b");
        return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
    };
    testsupport::OpenedCalcs known(testsupport::KnownCurveTrial());
    EXPECT_EQ(pages(known.calcs, known.opened.path), 1);
    c3d::modKelvane sample;
    ASSERT_EQ(sample.OpenC3dFile(KELVANE_SAMPLES "/walk_sample.c3d"), c3d::kOpenOk);
    gait::TrialSplines splines(sample);
    gait::clsGcdCalcs calcs(splines);
    EXPECT_EQ(pages(calcs, KELVANE_SAMPLES "/walk_sample.c3d"), 2);
}

}  // namespace
