// The header block report and the parameter-section start report.
#include <gtest/gtest.h>

#include "app/reports/HeaderReports.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

// Each value brings its own leading blank, so after a label such as "Reserved1: " the first 0
// stands two blanks behind the colon. A count of 2 gives " 0 0".
std::string Zeros(int count) {
    std::string dump;
    for (int i = 0; i < count; ++i) dump += " 0";
    return dump;
}

using testsupport::CrLfLines;

struct Opened : testsupport::OpenedTrial {
    // The check is non-fatal because a constructor cannot hold a fatal one. After a failed open
    // the test still runs on, and the texts it compares then fail as well.
    explicit Opened(const std::vector<uint8_t>& bytes) : OpenedTrial(bytes) { EXPECT_EQ(code, c3d::kOpenOk); }
    std::string Header() const {
        text::StringSink sink;
        app::WriteHeaderInfo(trial, sink);
        return sink.Text();
    }
};

// The scale is held twice, in the header and in POINT:SCALE, so both are changed together and stay
// in agreement. The parameter is removed before it is added again with the new value. The
// processor argument lets a test write the same trial with DEC numbers.
c3dwriter::C3dWriter SixtyHertzTrial(c3dwriter::Processor processor = c3dwriter::Processor::Intel) {
    c3dwriter::C3dWriter w = testsupport::SmallTrial(processor);
    w.frameRate = 60;
    w.scale = -0.5f;
    w.RemoveParameter("POINT", "SCALE");
    w.AddReals("POINT", "SCALE", {-0.5f});
    // The label fills its four characters with a trailing blank, which the report leaves out: the
    // listing shows 'RHS'.
    w.headerEvents = {{0.5f, 0, "RHS "}};
    return w;
}

TEST(HeaderReport, ListsEveryFieldAsTheOpenLeftIt) {
    // The derived lines follow from the fields above them. Five frames at 60 Hz span four
    // intervals, so the walk takes 4/60 = 0.06666667 s. File positions count from 1 in blocks of
    // 512 bytes: data block 3 starts at 2 * 512 + 1 = 1025, and the first parameter follows the
    // four bytes that open block 2, at 512 + 4 + 1 = 517. The stored scale of -0.5 is shown as
    // 0.5, and its sign appears as storage kind 2.
    Opened o(SixtyHertzTrial().Build());
    EXPECT_EQ(o.Header(),
              CrLfLines({"OpenC3dFileSpec: " + o.path,
                         "",
                         "ParamBlockPointer:                 2",
                         "FileID:                            80",
                         "PointLabelCount:                   3",
                         "AnalogValuesPerFrame:              0",
                         "FirstPointFrameNumber:             1",
                         "LastPointFrameNumber:              5",
                         "MaxInterpolationGapAllowed:        0",
                         "ScaleFactor:                       0.5",
                         "FirstMarkerAndAnalogBlockPointer:  3",
                         "AnalogSamplesPerChannel:           0",
                         "PointFrameRate:                    60",
                         "EventDataFlag:                     0",
                         "(The following event information is the old style information, and not necessarily the PIG "
                         "information.)",
                         "TimedEventsCount:                  1",
                         "Event numbers, times, display switches, and labels",
                         "  01  0.5000  0  'RHS'",
                         "Reserved1: " + Zeros(274),
                         "Reserved2: " + Zeros(2),
                         "Reserved3: " + Zeros(2),
                         "Reserved4: " + Zeros(44),
                         "",
                         "  --Extra calculated stuff--",
                         "AnalogChannelsCount:               0",
                         "AnalogFrameRate:                   0",
                         "SeekPtrForFirstC3dParam:           517",
                         "SeekPtrForFirstFrameData:          1025",
                         "ProcessorType (0=Intel IEEE):      84",
                         "DataStoredAsIntegerOrSingle:       2",
                         "PointFrameCount:                   5",
                         "ElapsedTimeOfWalk:                 0.06666667",
                         "WalkStartTime:                     0",
                         "WalkEndTime:                       0.06666667",
                         "TimeBetweenFrames:                 0.01666667",
                         ""}));
}

TEST(HeaderReport, EventLinesFollowTheCountUpToEighteen) {
    auto eventLines = [](int16_t count) {
        c3dwriter::C3dWriter w = SixtyHertzTrial(c3dwriter::Processor::Dec);
        // These follow the RHS event the trial already has, so nineteen are offered for eighteen
        // lines. Listed event n, from 2 on, has the time 0.25 * (n - 2): the third is at 0.25 s
        // and the eighteenth at 4 s. The one at 4.25 s has no line.
        for (int i = 0; i < 18; ++i) w.headerEvents.push_back({0.25f * static_cast<float>(i), 1, "E"});
        // The count is set apart from the list, so it can disagree with the number of events
        // written.
        w.timedEventsCount = count;
        Opened o(w.Build());
        std::vector<std::string> lines;
        const std::string text = o.Header();
        // The report is cut at its line ends, and the lines indented by two blanks are kept. The
        // heading of the calculated values is indented too, so its dashes are used to leave it
        // out.
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            if (text.compare(at, 2, "  ") == 0 && text.compare(at, 4, "  --") != 0)
                lines.push_back(text.substr(at, end - at));
        EXPECT_NE(text.find("ProcessorType (0=Intel IEEE):      85"), std::string::npos);
        return lines;
    };
    // A count of zero or below gives no event lines, even though events are stored. The count of
    // 40 below is cut to 18.
    EXPECT_TRUE(eventLines(0).empty());
    EXPECT_TRUE(eventLines(-3).empty());
    const auto all = eventLines(40);
    // This check is fatal because the ones after it index up to entry 17.
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all[0], "  01  0.5000  0  'RHS'");
    EXPECT_EQ(all[2], "  03  0.2500  1  'E'");  // DEC reals converted
    EXPECT_EQ(all[17], "  18  4.0000  1  'E'");
}

TEST(ParameterHeaderReport, ShowsTheFourBytesAsStored) {
    auto bytes = testsupport::SmallTrial().Build();
    // The parameter section starts at offset 512, the second block, so this is its second byte,
    // shown as RecordID. The trial must still open with the changed value, which Opened checks.
    bytes[512 + 1] = 7;  // not validated by the report
    Opened o(bytes);
    text::StringSink sink;
    app::WriteParameterHeader(o.trial.ReadParamSectionHeader(), sink);
    EXPECT_EQ(sink.Text(), CrLfLines({"ParamBlockPointer:  1", "RecordID:           7", "ParamBlockCount:    1",
                                      "ProcessorType:      84"}));
}

}  // namespace
