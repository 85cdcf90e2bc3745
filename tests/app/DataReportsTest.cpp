// The point and analog data reports.
#include <gtest/gtest.h>

#include <map>

#include "app/reports/DataReports.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

// As wide as the longest tag, "Right Foot Strike", so that untagged rows stay in line with tagged
// ones.
const std::string kTagBlanks(17, ' ');
const std::string kPointHeading =
    "All point data for label (Number, Time, X, Y, Z [Sagittal{X or Y}, Coronal{X or Y}, Axial{Z} for angles OR "
    "side-to-side{X or Y}, forward-backward{X or Y}, vertical for points{Z}]):";
const std::string kTaggedPointHeading =
    "All point data for label (PIG Event, Number, Time, X, Y, Z  [Sagittal{X or Y}, Coronal{X or Y}, Axial{Z} for "
    "angles OR side-to-side{X or Y}, forward-backward{X or Y}, vertical for points{Z}]):";
const std::string kAnalogHeading = "All analog data for label (Frame, Slice, Time, Value):";

// Splits at CR LF and drops whatever follows the last one. A report ending in an empty line
// therefore gives an empty last entry, which the tests count.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// A trial opened from bytes or from a writer's output, with both reports returned as text. A
// failed open is recorded but does not stop the test, as fatal assertions cannot be used in a
// constructor.
struct Opened : testsupport::OpenedTrial {
    explicit Opened(const std::vector<uint8_t>& bytes) : OpenedTrial(bytes) { EXPECT_EQ(code, c3d::kOpenOk); }
    explicit Opened(const c3dwriter::C3dWriter& w) : Opened(w.Build()) {}
    std::string Points(std::string_view label, bool tagged) const {
        text::StringSink out;
        app::WritePointData(trial, label, tagged, out);
        return out.Text();
    }
    std::string Analog(std::string_view label, bool tagged) const {
        text::StringSink out;
        app::WriteAnalogData(trial, label, tagged, out);
        return out.Text();
    }
};

// Numbers are padded with zeros to a least width and not cut when longer: frame 7 shows as 007 and
// 1234 in full, 0.06 s as 00.06000 and 123.4 s as 123.40000. The minus sign comes before the
// padding, so -1.5 becomes -0001.5000.
TEST(DataReports, PointRowOfTheExample) {
    c3d::PointSample s;
    s.X = 123.456f;
    s.Y = -1.5f;
    s.Z = 987.65432f;
    s.Time = 0.06f;
    std::string rows;
    app::WritePointDataRow(7, s, '.', rows);
    EXPECT_EQ(rows, "  007  00.06000  0123.4560  -0001.5000  0987.6543\r\n");
    s.Time = 123.4f;
    rows.clear();
    app::WritePointDataRow(1234, s, ',', rows);
    EXPECT_EQ(rows, "  1234  123,40000  0123,4560  -0001,5000  0987,6543\r\n");
}

TEST(DataReports, AnalogRowsNumberSlicesThroughTheReport) {
    c3d::AnalogSample s;
    for (float v : {0.5f, -12.0f, 3.0f}) s.Values.Push(v);
    s.Time = 0.01f;
    std::string plain, indented;
    // The second argument is the number of the last slice already written, so the first row is
    // 0011 and Slice() ends at 13. The time belongs to the frame and repeats on each of its
    // slices.
    app::AnalogRows rows('.', 10);
    rows.Append(2, s, false, plain);
    EXPECT_EQ(rows.Slice(), 13);
    EXPECT_EQ(plain,
              "  002  0011  00.01000  0.50000000\r\n"
              "  002  0012  00.01000  -12.00000000\r\n"
              "  002  0013  00.01000  3.00000000\r\n");
    app::AnalogRows tagged('.', 10);
    tagged.Append(2, s, true, indented);
    // With tagging on, the first row comes without an indent, which leaves room for the frame's
    // tag before it; only the following rows get the blanks.
    EXPECT_EQ(indented, "  002  0011  00.01000  0.50000000\r\n" + kTagBlanks +
                            "  002  0012  00.01000  -12.00000000\r\n" + kTagBlanks +
                            "  002  0013  00.01000  3.00000000\r\n");
    // Slice digits carry into a new place; a value seen before keeps its text;
    // values whose bits differ keep theirs (-0 and 0 both show as zero).
    c3d::AnalogSample more;
    for (float v : {0.5f, 1e30f, -0.0f, 0.0f, 0.5f}) more.Values.Push(v);
    more.Time = 0.02f;
    std::string carried;
    app::AnalogRows nines(',', 9997);
    nines.Append(3, more, false, carried);
    // The float nearest 1e30 is about 1.000000015e30, yet a 1 followed by zeros is expected:
    // digits beyond a float's precision show as zeros.
    EXPECT_EQ(carried,
              "  003  9998  00,02000  0,50000000\r\n"
              "  003  9999  00,02000  1000000000000000000000000000000,00000000\r\n"
              "  003  10000  00,02000  0,00000000\r\n"
              "  003  10001  00,02000  0,00000000\r\n"
              "  003  10002  00,02000  0,50000000\r\n");
}

// An Other event gets a blank tag even when it has a side. The remaining tags pad Left to the
// width of Right and Foot Off to that of Foot Strike, which makes each 17 characters long.
TEST(DataReports, EventTags) {
    using c3d::EventTypeCode;
    using c3d::SideCode;
    const struct {
        EventTypeCode type;
        SideCode side;
        const char* tag;
    } cases[] = {{EventTypeCode::Other, SideCode::None, "                 "},
                 {EventTypeCode::Other, SideCode::Left, "                 "},
                 {EventTypeCode::FootStrike, SideCode::Left, "Left  Foot Strike"},
                 {EventTypeCode::FootOff, SideCode::Left, "Left  Foot Off   "},
                 {EventTypeCode::FootStrike, SideCode::Right, "Right Foot Strike"},
                 {EventTypeCode::FootOff, SideCode::Right, "Right Foot Off   "}};
    for (const auto& c : cases) EXPECT_EQ(app::EventTag(c.type, c.side), c.tag) << c.tag;
}

TEST(DataReports, PointReportsOfATrialNumberedFrom45) {
    c3dwriter::C3dWriter w = testsupport::SmallTrial();
    // Times count from frame 1, not from the first stored frame: at 100 frames a second frame 45
    // is (45 - 1) / 100 = 0.44 s.
    w.firstFrame = 45;
    Opened o(w);
    const std::vector<std::string> rows = {
        "  045  00.44000  0200.0000  0000.0000  0003.0000", "  046  00.45000  0201.0000  0010.0000  0003.0000",
        "  047  00.46000  0202.0000  0020.0000  0003.0000", "  048  00.47000  0203.0000  0030.0000  0003.0000",
        "  049  00.48000  0204.0000  0040.0000  0003.0000"};
    std::string plain = "Label: 'lToe'\r\n" + kPointHeading + "\r\n";
    std::string tagged = "Label: 'lToe'\r\n" + kTaggedPointHeading + "\r\n";
    for (const auto& row : rows) {
        plain += row + "\r\n";
        tagged += kTagBlanks + row + "\r\n";  // no valid strides: no frame is tagged
    }
    EXPECT_EQ(o.Points("  lToe ", false), plain + "\r\n");
    EXPECT_EQ(o.Points("  lToe ", true), tagged + "\r\n");
}

TEST(DataReports, TaggedPointReportMarksTheStrideEvents) {
    Opened o(testsupport::LongWalk(testsupport::WorkedExampleEvents()));
    const std::vector<std::string> lines = SplitLines(o.Points("LHEE", true));
    ASSERT_EQ(lines.size(), 2u + 300u + 1u);
    // A frame number is the event time times 100 plus 1, so the foot off at 1.62 s falls on frame
    // 163. An event shared by a left and a right stride is tagged once.
    const std::map<int, std::string> tags = {
        {101, "Left  Foot Strike"}, {111, "Right Foot Off   "}, {151, "Right Foot Strike"}, {163, "Left  Foot Off   "},
        {201, "Left  Foot Strike"}, {211, "Right Foot Off   "}, {251, "Right Foot Strike"}};
    for (int frame = 1; frame <= 300; ++frame) {
        const std::string& line = lines[static_cast<std::size_t>(frame) + 1];
        const auto tag = tags.find(frame);
        EXPECT_EQ(line.substr(0, 17), tag == tags.end() ? kTagBlanks : tag->second) << frame;
    }
    EXPECT_EQ(lines[102], "Left  Foot Strike  101  01.00000  0000.0000  0000.0000  0000.0000");
    EXPECT_EQ(lines.back(), "");
}

TEST(DataReports, AnalogReportsWriteEverySampleOfTheChannel) {
    Opened o(testsupport::AnalogTrial());
    const std::vector<std::string> plain = SplitLines(o.Analog(" emg2 ", false));
    ASSERT_EQ(plain.size(), 2u + 50u + 1u);
    EXPECT_EQ(plain[0], "Label: 'emg2'");
    EXPECT_EQ(plain[1], kAnalogHeading);
    // In these rows the value is 1000 * (frame - 1) + 10 * (sample in the frame - 1) + 1: slice 20
    // is the tenth sample of frame 2, hence 1091.
    EXPECT_EQ(plain[2], "  001  0001  00.00000  1.00000000");
    EXPECT_EQ(plain[12], "  002  0011  00.01000  1001.00000000");
    EXPECT_EQ(plain[21], "  002  0020  00.01000  1091.00000000");
    EXPECT_EQ(plain[51], "  005  0050  00.04000  4091.00000000");
    EXPECT_EQ(plain[52], "");

    const std::vector<std::string> tagged = SplitLines(o.Analog(" emg2 ", true));
    ASSERT_EQ(tagged.size(), plain.size());
    for (std::size_t i = 2; i < 52; ++i) EXPECT_EQ(tagged[i], kTagBlanks + plain[i]) << i;
}

TEST(DataReports, TheLabelBeyondAFractionalChannelCountHasNoRows) {
    // 7 analog values of 2 samples: 3.5 channels, four labels.
    c3dwriter::C3dWriter w = testsupport::AnalogTrial();
    w.analogSamplesPerChannel = 2;
    std::vector<uint8_t> bytes = w.Build();
    testsupport::PatchWord(bytes, c3d::HeaderPosition::AnalogValuesPerFrame, 7);
    Opened o(bytes);
    // The label exists, so the request is not refused; the report then holds only its headings and
    // the closing empty line. The heading is the same with tagging on, unlike that of the point
    // report.
    EXPECT_EQ(app::AnalogDataRefusal(o.trial, "EMG4"), "");
    EXPECT_EQ(o.Analog("EMG4", true), "Label: 'EMG4'\r\n" + kAnalogHeading + "\r\n\r\n");
}

// An empty refusal means the report can be written. Point and analog labels are looked up apart,
// so EMG1 is not found among the points. Letter case and surrounding blanks are ignored, as "
// rhee" and "emg4 " show.
TEST(DataReports, Refusals) {
    Opened o(testsupport::AnalogTrial());
    const struct {
        std::string refusal;
        const char* text;
    } cases[] = {
        {app::PointDataRefusal(o.trial, "EMG1"), "point label not found"},
        {app::PointDataRefusal(o.trial, " rhee"), ""},
        {app::AnalogDataRefusal(o.trial, "LHEE"), "analog label not found"},
        {app::AnalogDataRefusal(o.trial, "emg4 "), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.refusal, c.text);
}

}  // namespace
