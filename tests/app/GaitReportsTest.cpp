// The single-value measures and normalized curve reports, and the refusals
// decided before them.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/reports/GaitReports.h"
#include "tests/gait/GaitFixtures.h"
#include "text/NumberText.h"

namespace {

using testsupport::GaitTrial;
using testsupport::OpenedTrial;
using testsupport::StillPoint;

// Splits at CR LF and also checks that nothing follows the last one, so a report whose last line
// is not ended fails here.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size());
    return lines;
}

using Reports = testsupport::OpenedCalcs;

// The heel stands still, so lengths and speed are 0, and strides of 1 s give Stridetime and
// Cadence 1. Each block has 14 lines, the last one empty, and one more empty line ends the report:
// 3 * 14 + 1 = 43.
TEST(StrideMeasuresReport, OneBlockPerStrideInStrideOrder) {
    // Strides of 1 s: left 1 from 0.5 s, right 1 from 1.0 s, left 2 from 1.5 s.
    Reports r(GaitTrial({StillPoint("LHEE", {0, 0, 0})}, testsupport::AlternatingEvents(0.5, 1.0, 2)));
    text::StringSink out;
    app::WriteStrideMeasures(r.calcs, out);
    const std::vector<std::string> lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), 3u * 14 + 1);
    const char* headings[] = {"Left Side #1", "Right Side #1", "Left Side #2"};
    for (int b = 0; b < 3; ++b) {
        // Strides are numbered from 1 across both sides in order of their start, so number 2 is
        // the right stride from 1.0 s and number 3 the second left one.
        const gait::StrideMeasures m = r.calcs.GetStrideMeasures(b + 1);
        const std::vector<std::string> block(lines.begin() + 14 * b, lines.begin() + 14 * (b + 1));
        // The percentages come from the same calculation object, so for them this compares layout
        // and number text, not the values.
        EXPECT_EQ(block, (std::vector<std::string>{
                             headings[b],
                             "    Stridetime:              1",
                             "    Cadence:                 1",
                             "    StepTimePct:             " + text::SingleText(m.StepTimePct, '.'),
                             "    OppositeFootOffPct:      " + text::SingleText(m.OppositeFootOffPct, '.'),
                             "    OppositeFootStrikePct:   " + text::SingleText(m.OppositeFootStrikePct, '.'),
                             "    SameFootOffPct:          " + text::SingleText(m.SameFootOffPct, '.'),
                             "    SingleSupportPct:        " + text::SingleText(m.SingleSupportPct, '.'),
                             "    DoubleSupportPct:        " + text::SingleText(m.DoubleSupportPct, '.'),
                             "    StrideLength:            0",
                             "    StepLength:              0",
                             "    Speed:                   0",
                             "    VideoRate:               100",
                             "",
                         }));
    }
    EXPECT_EQ(lines.back(), "");
}

// Only the closing empty line of the report remains.
TEST(StrideMeasuresReport, NoStridesGiveOneEmptyLine) {
    Reports r(GaitTrial({StillPoint("LHEE", {0, 0, 0})}, {}));
    text::StringSink out;
    app::WriteStrideMeasures(r.calcs, out);
    EXPECT_EQ(out.Text(), "\r\n");
}

TEST(NormalizedReport, HeadingAsTypedAndOneRowPerSample) {
    Reports r(
        GaitTrial({StillPoint("LKneeAngles", {12.3456f, -3.21f, 0.5f})}, testsupport::AlternatingEvents(1.0, 1.0, 1)));
    // The label is found despite its blanks and letter case, but unlike in the point data report
    // the heading repeats it exactly as typed.
    const std::string typed = " lkneeangles ";
    ASSERT_EQ(app::NormalizedCurvesRefusal(r.opened.trial, typed), "");
    text::StringSink out;
    app::WriteNormalizedCurves(r.calcs, typed, out);
    std::vector<std::string> expected = {
        " lkneeangles   Left Side #1",
        "     Opposite foot off time:    01.1000",
        "     Opposite foot strike time: 01.5000",
        "     Same foot off time:        01.6200",
        "     (Frame#, Time, X, Y, Z [Sagittal{X or Y}, Coronal{X or Y}, Axial{Z} for angles OR side-to-side{X or Y}, "
        "forward-backward{X or Y}, vertical for points{Z}])",
    };
    // One row per 2% of the stride, 51 with both ends. The point does not move, so only the number
    // and time change: row 7 is at 1.0 + 0.02 * 7 = 1.14 s.
    for (int j = 0; j <= 50; ++j) {
        char row[64];
        std::snprintf(row, sizeof row, "  %02d  %07.4f  12.3456  -03.2100  00.5000", j, 1.0 + 0.02 * j);
        expected.push_back(row);
    }
    expected.push_back("");
    expected.push_back("");
    EXPECT_EQ(Lines(out.Text()), expected);
    // Literal rows guard the expected text built above. The 5 skips the heading lines; row 25 is
    // the middle of the stride at 1.5 s, which is also the opposite foot strike.
    EXPECT_EQ(expected[5 + 7], "  07  01.1400  12.3456  -03.2100  00.5000");
    EXPECT_EQ(expected[5 + 25].substr(0, 14), "  25  01.5000 ");
}

// An empty text means the report can be written. With both the label and the strides missing, the
// label is named first. GcdFilesRefusal depends on the strides alone and gives the same text for
// both labels.
TEST(GaitReportRefusals, LabelFirstThenStrides) {
    const auto strides = testsupport::AlternatingEvents(1.0, 1.0, 1);
    const struct {
        const char* label;
        bool withStrides;
        const char* normalized;
        const char* gcd;
    } cases[] = {
        {"LKneeAngles", true, "", ""},
        {"RKneeAngles", true, "point label not found", ""},
        {"LKneeAngles", false, "valid PIG events not found", "No valid stride events were found."},
        {"RKneeAngles", false, "point label not found", "No valid stride events were found."},
    };
    for (const auto& k : cases) {
        OpenedTrial opened(GaitTrial({StillPoint("LKneeAngles", {1, 2, 3})},
                                     k.withStrides ? strides : std::vector<c3dwriter::TrialEvent>{}));
        EXPECT_EQ(app::NormalizedCurvesRefusal(opened.trial, k.label), k.normalized) << k.label << k.withStrides;
        EXPECT_EQ(app::GcdFilesRefusal(opened.trial), k.gcd) << k.label << k.withStrides;
    }
}

}  // namespace
