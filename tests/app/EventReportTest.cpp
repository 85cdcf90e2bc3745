// The event and stride report.
#include <gtest/gtest.h>

#include "app/reports/EventReport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::CrLfLines;

// Builds the trial, opens it through a file and returns the whole report. The check on opening is
// EXPECT, since ASSERT cannot be used in a function that returns a value.
std::string Report(const c3dwriter::C3dWriter& w) {
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    EXPECT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", w.Build())), c3d::kOpenOk);
    text::StringSink out;
    app::WriteStrikeOffEvents(trial, out);
    return out.Text();
}

const std::string kStridesHeading =
    "ValidStrides (Side, Number, StartStrikeTime, OppositeFootOffTime, OppositeFootStrikeTime, SameFootOffTime, "
    "StopStrikeTime):";

// The nine events fall into three groups: seven strikes and offs with a side, one sided event of
// another type, and one without a side. 7 + 1 + 1 gives TotalCount.
TEST(EventReport, WorkedExample) {
    std::vector<c3dwriter::TrialEvent> events = testsupport::WorkedExampleEvents();
    // Heel Strike is not a known type name, so the event is listed as Other but keeps its side.
    events.push_back({"Left", "Heel Strike", 0.5f});
    // General is not a side: the event keeps its type and is listed under None.
    events.push_back({"General", "Foot Off", 2.9f});
    // Strides overlap and share events. The left one runs from the strike at 1.0 to the next left
    // strike at 2.0; that same strike is the opposite foot strike of the right stride from 1.5 to
    // 2.5.
    EXPECT_EQ(Report(testsupport::LongWalk(events)),
              CrLfLines({"TotalCount:            9",
                         "SidedStrikeOffCount:   7",
                         "SidedGeneralCount:     1",
                         "NonSidedCount:         1",
                         "",
                         "ValidStrideCount:      2",
                         "",
                         "SidedStrikeOffEvents (Side & Type, Time):",
                         "    Left Foot Strike      01.00000",
                         "    Right Foot Off        01.10000",
                         "    Right Foot Strike     01.50000",
                         "    Left Foot Off         01.62000",
                         "    Left Foot Strike      02.00000",
                         "    Right Foot Off        02.10000",
                         "    Right Foot Strike     02.50000",
                         "",
                         "SidedGeneralEvents (Side & Type, Time):",
                         "    Left Other            00.50000",
                         "",
                         "NonSidedEvents (Side & Type, Time):",
                         "    None Foot Off         02.90000",
                         "",
                         kStridesHeading,
                         "    Left   01  01.00000  01.10000  01.50000  01.62000  02.00000",
                         "    Right  01  01.50000  01.62000  02.00000  02.10000  02.50000",
                         "",
                         ""}));
}

// Without events the headings still appear, each followed by an empty line, and the counts are 0.
TEST(EventReport, TrialWithoutEvents) {
    EXPECT_EQ(Report(testsupport::SmallTrial()),
              CrLfLines({"TotalCount:            0", "SidedStrikeOffCount:   0", "SidedGeneralCount:     0",
                         "NonSidedCount:         0", "", "ValidStrideCount:      0", "",
                         "SidedStrikeOffEvents (Side & Type, Time):", "", "SidedGeneralEvents (Side & Type, Time):", "",
                         "NonSidedEvents (Side & Type, Time):", "", kStridesHeading, "", ""}));
}

TEST(EventReport, LongWalksShowStrideNumbersAndTimesInFull) {
    // One frame a second for 200 s; a left stride every 4 s from 100 s on, twelve in all.
    c3dwriter::C3dWriter w = testsupport::SmallTrial();
    w.frameRate = 1;
    w.frameCount = 200;
    std::vector<c3dwriter::TrialEvent> events;
    for (int i = 0; i < 12; ++i) {
        const float t = 100.0f + 4.0f * static_cast<float>(i);
        events.push_back({"Left", "Foot Strike", t});
        events.push_back({"Right", "Foot Off", t + 1});
        events.push_back({"Right", "Foot Strike", t + 2});
        events.push_back({"Left", "Foot Off", t + 3});
    }
    // Closes the twelfth left stride, which starts at 100 + 4 * 11 = 144 s. The right strike at
    // 146 s has no later right strike, so there are only eleven right strides.
    events.push_back({"Left", "Foot Strike", 148.0f});
    w.AddEvents(events);
    const std::string report = Report(w);
    EXPECT_NE(report.find("\r\n    Left   10  136.00000  137.00000  138.00000  139.00000  140.00000\r\n"),
              std::string::npos);
    // Right stride 11 starts in the round i = 10 at 140 + 2 = 142 s and takes 144, 145 and 146
    // from the next round.
    EXPECT_NE(report.find("\r\n    Right  11  142.00000  143.00000  144.00000  145.00000  146.00000\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("\r\n    Left   12  144.00000"), std::string::npos);
}

// Codes outside the known ones, such as 3 and -1, fall back to Other.
TEST(EventReport, Names) {
    const struct {
        int code;
        const char* type;
    } cases[] = {{0, "Other"}, {1, "Foot Strike"}, {2, "Foot Off"}, {3, "Other"}, {-1, "Other"}};
    for (const auto& c : cases)
        EXPECT_EQ(c3d::EventTypeName(static_cast<c3d::EventTypeCode>(c.code)), c.type) << c.code;
}

// Text longer than the width loses trailing blanks down to the width but no letters: "ab    " at 4
// becomes "ab  ", while "abcdef" stays whole.
TEST(EventReport, PadRight) {
    const struct {
        const char* text;
        std::size_t width;
        const char* padded;
    } cases[] = {
        {"Left", 7, "Left   "}, {"Left Foot Strike", 20, "Left Foot Strike    "},
        {"ab    ", 4, "ab  "},  {"abcdef", 4, "abcdef"},
        {"abcd  ", 4, "abcd"},  {"", 3, "   "},
    };
    for (const auto& c : cases) EXPECT_EQ(app::PadRight(c.text, c.width), c.padded) << c.text;
}

}  // namespace
