// Label lookup and the point and analog series of the data section.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using c3dwriter::C3dWriter;

// The constructors are inherited, so a trial opens from a writer or from bytes a test has already
// changed. Nothing is checked on opening; the tests look at `code` themselves. First is the
// position the expected sample positions are counted from.
struct Opened : testsupport::OpenedTrial {
    using OpenedTrial::OpenedTrial;
    int64_t First() const { return trial.Header().SeekPtrForFirstFrameData; }
};

// SmallTrial's points: X = 100 (p - 1) + (k - 1), Y = 10 (k - 1), Z = 1.5 (p - 1) for point p in frame k.
float X(int p, int k) { return 100.0f * static_cast<float>(p - 1) + static_cast<float>(k - 1); }
// Y depends on the frame alone and Z on the point alone, so a mixed-up index shows in one of them.
// Point 3 in frame 2 is X 201, Y 10, Z 3.
float Y(int k) { return 10.0f * static_cast<float>(k - 1); }
float Z(int p) { return 1.5f * static_cast<float>(p - 1); }

using testsupport::AnalogTrial;

TEST(Series, LabelsMatchTrimmedAndInAnyCase) {
    C3dWriter w = testsupport::SmallTrial();
    w.pointCount = 4;
    // The old list has to go before the new one is added, so that the group holds one LABELS
    // parameter.
    w.RemoveParameter("POINT", "LABELS");
    w.AddStrings("POINT", "LABELS", {"LHEE", "L TOE", "RHEE", "lhee"});
    Opened o(w);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    // The first match wins, so "  lhee " gives 1 and not the 4 of the later duplicate. Blanks
    // inside a label count, which is why "LTOE" does not match "L TOE". An empty or longer name
    // gives 0, meaning not found.
    const struct {
        const char* typed;
        int index;
    } cases[] = {{"LHEE", 1}, {"  lhee ", 1}, {"rHee", 3}, {"l toe", 2}, {"LTOE", 0}, {"", 0}, {"RHEE2", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(o.trial.FindPointLabel(c.typed), c.index) << c.typed;
        EXPECT_EQ(o.trial.PointLabelExists(c.typed), c.index != 0) << c.typed;
    }
}

TEST(Series, PointSeriesWalksEveryFrameOfOnePoint) {
    Opened o(testsupport::SmallTrial());
    ASSERT_EQ(o.code, c3d::kOpenOk);
    // Three points of four 4-byte reals each, and no analog data after them: 48 bytes.
    const int64_t frameLength = 3 * 16;
    for (int p = 1; p <= 3; ++p) {
        const c3d::PointSeries series = o.trial.GetPointSeries(p);
        ASSERT_EQ(series.Count(), 5);
        for (int k = 1; k <= 5; ++k) {
            const c3d::PointSample& s = series(k);
            // Points and frames count from 1. Point 3 in frame 3 lies 2 * 48 + 2 * 16 = 128 bytes
            // after the first frame.
            const int64_t position = o.First() + (k - 1) * frameLength + (p - 1) * 16;
            EXPECT_EQ(s.X, X(p, k));
            EXPECT_EQ(s.Y, Y(k));
            EXPECT_EQ(s.Z, Z(p));
            // The expected time is worked out in double and rounded to float once, because the
            // comparison is exact.
            EXPECT_EQ(s.Time, static_cast<float>((k - 1) * (1.0 / 100.0f)));
            // A position of 0 means there is nothing further: no next frame after frame 5, and
            // below, no next point after point 3.
            EXPECT_EQ(s.NextFramePosition, k == 5 ? 0 : position + frameLength);
            EXPECT_EQ(s.NextPointPosition, p == 3 ? 0 : position + 16);
            // A plain series carries no event marks; those come with the series that has events.
            EXPECT_EQ(s.EventType, c3d::EventTypeCode::Other);
            EXPECT_EQ(s.EventSide, c3d::SideCode::None);
        }
    }
    // One sample read by its position must carry the same links as the sample in the series.
    const c3d::PointSample third = o.trial.ReadPointFrame(o.First() + 2 * frameLength + 2 * 16);
    EXPECT_EQ(third.X, X(3, 3));
    EXPECT_EQ(third.NextPointPosition, 0);
    EXPECT_EQ(third.NextFramePosition, o.First() + 3 * frameLength + 2 * 16);
    // Valid points are 1 to 3. An index outside that range gives an empty series.
    for (int index : {0, -1, 4}) EXPECT_TRUE(o.trial.GetPointSeries(index).Empty()) << index;
    EXPECT_TRUE(o.trial.GetPointSeriesByLabel("RTOE").Empty());
    EXPECT_EQ(o.trial.GetPointSeriesByLabel(" ltoe ")(2).X, X(3, 2));
}

TEST(Series, StorageKindsAndProcessors) {
    // The sign of the scale chooses the storage: negative for reals, positive for integer words
    // that are multiplied by the scale. Each kind is read in both processors' number formats.
    const struct {
        c3dwriter::Processor processor;
        float scale;
    } cases[] = {{c3dwriter::Processor::Intel, -0.1f},
                 {c3dwriter::Processor::Dec, -0.1f},
                 {c3dwriter::Processor::Intel, 0.1f},
                 {c3dwriter::Processor::Dec, 0.1f}};
    for (const auto& c : cases) {
        C3dWriter w = testsupport::SmallTrial(c.processor);
        w.scale = c.scale;
        // The SCALE parameter is replaced along with the header's scale, so that the two agree.
        w.RemoveParameter("POINT", "SCALE");
        w.AddReals("POINT", "SCALE", {c.scale});
        // This value would otherwise be 0, which reads the same with a wrong scale or a wrong byte
        // order.
        w.points[0] = 25.0f;  // X of point 1 in frame 1: the word 250 when scaled by 0.1
        Opened o(w);
        ASSERT_EQ(o.code, c3d::kOpenOk) << c.scale;
        const c3d::PointSeries series = o.trial.GetPointSeries(3);
        for (int k = 1; k <= 5; ++k) {
            // A word times 0.1 need not be exact in float, so the comparison allows for rounding.
            // Z of point 3 is stored as the word 30 and comes back as about 3.
            EXPECT_FLOAT_EQ(series(k).X, X(3, k)) << c.scale;
            EXPECT_FLOAT_EQ(series(k).Y, Y(k)) << c.scale;
            EXPECT_FLOAT_EQ(series(k).Z, Z(3)) << c.scale;
        }
        EXPECT_EQ(o.trial.GetPointSeries(1)(1).X, 25.0f) << c.scale;
    }
}

TEST(Series, ANegativeResidualWordMarksTheSampleInvalid) {
    // The sign alone decides. With reals, -0.25 is invalid, though cutting it to a whole number
    // would give 0 and let it pass. For integers, 32767 and -32768 are the ends of the 16-bit
    // range.
    const struct {
        c3dwriter::Processor processor;
        float scale;
        float residual;
        bool valid;
    } cases[] = {
        {c3dwriter::Processor::Intel, -0.1f, 0.0f, true},      {c3dwriter::Processor::Intel, -0.1f, 2.5f, true},
        {c3dwriter::Processor::Intel, -0.1f, -1.0f, false},    {c3dwriter::Processor::Dec, -0.1f, -1.0f, false},
        {c3dwriter::Processor::Intel, -0.1f, -0.25f, false},   {c3dwriter::Processor::Intel, 0.1f, 0.0f, true},
        {c3dwriter::Processor::Intel, 0.1f, 32767.0f, true},   {c3dwriter::Processor::Intel, 0.1f, -1.0f, false},
        {c3dwriter::Processor::Intel, 0.1f, -32768.0f, false}, {c3dwriter::Processor::Dec, 0.1f, -1.0f, false}};
    for (const auto& c : cases) {
        C3dWriter w = testsupport::SmallTrial(c.processor);
        w.scale = c.scale;
        w.RemoveParameter("POINT", "SCALE");
        w.AddReals("POINT", "SCALE", {c.scale});
        // Two frames of three points and one more point come first, four values each, and the
        // residual is the fourth value: (6 + 1) * 4 + 3 = 31.
        w.points[(3 * 2 + 1) * 4 + 3] = c.residual;  // frame 3, point 2
        Opened o(w);
        ASSERT_EQ(o.code, c3d::kOpenOk);
        const c3d::PointSeries series = o.trial.GetPointSeries(2);
        for (int k = 1; k <= 5; ++k) {
            const bool marked = k == 3;
            EXPECT_EQ(series(k).Valid(), !marked || c.valid) << c.residual << " frame " << k;
            EXPECT_EQ(series(k).State,
                      marked && !c.valid ? c3d::SampleState::NegativeResidual : c3d::SampleState::Valid);
            // The residual is handed back as stored, without the scale: 32767 stays 32767 at a
            // scale of 0.1.
            EXPECT_EQ(series(k).Residual, marked ? c.residual : 0.0f) << c.residual;
            EXPECT_FLOAT_EQ(series(k).X, X(2, k));  // the coordinates are read as ever
        }
        // The neighbours of point 2 in the same frame must not be touched by its mark.
        EXPECT_TRUE(o.trial.GetPointSeries(1)(3).Valid());
        EXPECT_TRUE(o.trial.GetPointSeries(3)(3).Valid());
    }
}

// A coordinate that is not a finite number is no measurement; a frame past
// the end of a file cut short reads as zeros. Neither sample is valid, and
// both are read as stored.
TEST(Series, ANonFiniteCoordinateOrAFramePastTheFileEndIsNotValid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Only the coordinates have to be finite. 3.0e38 is close to the largest float but still a
    // number. A residual is judged by being below zero: NaN and plus infinity are not, minus
    // infinity is.
    const struct {
        int word;  // 0 X, 1 Y, 2 Z, 3 the residual
        float value;
        c3d::SampleState state;
    } cases[] = {{0, nan, c3d::SampleState::NotFinite},
                 {1, inf, c3d::SampleState::NotFinite},
                 {2, -inf, c3d::SampleState::NotFinite},
                 {0, 3.0e38f, c3d::SampleState::Valid},
                 {3, nan, c3d::SampleState::Valid},
                 {3, inf, c3d::SampleState::Valid},
                 {3, -inf, c3d::SampleState::NegativeResidual}};
    for (const auto& c : cases) {
        C3dWriter w = testsupport::SmallTrial();
        w.points[(3 * 2 + 1) * 4 + static_cast<std::size_t>(c.word)] = c.value;  // frame 3, point 2
        Opened o(w);
        ASSERT_EQ(o.code, c3d::kOpenOk);
        const c3d::PointSeries series = o.trial.GetPointSeries(2);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(series(k).State, k == 3 ? c.state : c3d::SampleState::Valid) << c.word << " " << c.value;
            EXPECT_EQ(series(k).Valid(), k != 3 || c.state == c3d::SampleState::Valid);
        }
        // The samples' fields are put in the order of `word`, so that the changed value can be
        // picked out by its number.
        const float stored[] = {series(3).X, series(3).Y, series(3).Z, series(3).Residual};
        const float read = stored[c.word];
        // NaN is not equal to itself, so it needs its own test.
        EXPECT_TRUE(std::isnan(c.value) ? std::isnan(read) : read == c.value) << c.word;
    }

    // Cut in frame 4: frames 4 and 5 are not in the file, whatever they read.
    C3dWriter w = testsupport::SmallTrial();
    c3dwriter::Layout layout;
    std::vector<uint8_t> bytes = w.Build(&layout);
    // Three frames of 48 bytes stay, with 20 bytes of frame 4. Those hold point 1 whole and the X
    // of point 2, yet point 1 also counts as not in the file there: a frame is in the file as a
    // whole or not at all.
    bytes.resize(layout.dataOffset + 3 * 3 * 16 + 20);
    testsupport::OpenedTrial o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    ASSERT_EQ(o.trial.FramesInFile(), 3);
    for (int point = 1; point <= 3; ++point) {
        const c3d::PointSeries series = o.trial.GetPointSeries(point);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(series(k).State, k <= 3 ? c3d::SampleState::Valid : c3d::SampleState::NotInFile) << k;
        // Following the link from frame 3 into the cut frame must give the same state as the
        // series does.
        EXPECT_EQ(o.trial.ReadPointFrame(series(3).NextFramePosition).State, c3d::SampleState::NotInFile);
    }
}

TEST(Series, OneFrameFile) {
    C3dWriter w = testsupport::SmallTrial();
    w.frameCount = 1;
    Opened o(w);
    const c3d::PointSeries series = o.trial.GetPointSeries(1);
    ASSERT_EQ(series.Count(), 1);
    // The first frame is also the last, so there is no next frame, while the next point is still
    // linked.
    EXPECT_EQ(series(1).NextFramePosition, 0);
    EXPECT_EQ(series(1).NextPointPosition, o.First() + 16);
}

TEST(Series, AnalogChannelSamplesLieOneFrameRowApart) {
    Opened o(AnalogTrial());
    ASSERT_EQ(o.code, c3d::kOpenOk);
    ASSERT_EQ(o.trial.FindAnalogLabel(" emg3"), 3);
    const c3d::AnalogSeries series = o.trial.GetAnalogSeriesByLabel("EMG3");
    ASSERT_EQ(series.Count(), 5);
    for (int k = 1; k <= 5; ++k) {
        ASSERT_EQ(series(k).Values.Count(), 10);
        // The value spells out its place: thousands for the frame, tens for the sample, and 2 for
        // the third channel. Sample 3 of frame 2 is 1000 + 20 + 2 = 1022.
        for (int s = 1; s <= 10; ++s)
            EXPECT_EQ(series(k).Values(s), 1000.0f * static_cast<float>(k - 1) + 10.0f * static_cast<float>(s - 1) + 2)
                << k;
        EXPECT_EQ(series(k).Time, static_cast<float>((k - 1) * (1.0 / 100.0f)));
    }
    // Channel 3 of frame 2 starts 4 bytes after the frame's first analog word; its samples are 8 bytes apart.
    const int64_t frameLength = 3 * 8 + 40 * 2;
    // As integers a point takes 8 bytes and the 40 analog values 80, so a frame is 104 bytes and
    // this position is 104 + 24 + 4 = 132 bytes after the first frame.
    const int64_t start = o.First() + frameLength + 3 * 8 + 4;
    // The read moves the position it is given, so `start` keeps the original for the checks below.
    int64_t position = start;
    const c3d::AnalogSample frame2 = o.trial.ReadAnalogFrame(position);
    EXPECT_EQ(frame2.Values.Items(), series(2).Values.Items());
    // The position ends ten rows on, 4 bytes into the points of frame 3. To go on with channel 3,
    // use NextFramePosition, which steps over the points.
    EXPECT_EQ(position, start + 10 * 8);
    EXPECT_EQ(frame2.NextFramePosition, start + frameLength);
    EXPECT_EQ(series(5).NextFramePosition, 0);

    for (int index : {0, 5}) EXPECT_TRUE(o.trial.GetAnalogSeries(index).Empty()) << index;
    EXPECT_EQ(o.trial.FindAnalogLabel("EMG5"), 0);
}

TEST(Series, TrialWithoutAnalogFindsNoAnalogLabel) {
    Opened o(testsupport::SmallTrial());
    // With no analog labels an empty name must not count as a match.
    EXPECT_FALSE(o.trial.AnalogLabelExists(""));
    EXPECT_FALSE(o.trial.AnalogLabelExists("LHEE"));
    EXPECT_TRUE(o.trial.GetAnalogSeries(1).Empty());
}

TEST(Series, TheLabelBeyondAFractionalChannelCountHasAnEmptySeries) {
    // 7 analog values of 2 samples: 3.5 channels, four labels.
    C3dWriter w = AnalogTrial();
    w.analogSamplesPerChannel = 2;
    std::vector<uint8_t> bytes = w.Build();
    // The count is changed in the finished bytes, since 7 is not a whole number of channels times
    // 2 samples.
    testsupport::PatchWord(bytes, c3d::HeaderPosition::AnalogValuesPerFrame, 7);
    Opened o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    ASSERT_EQ(o.trial.Header().AnalogChannelsCount, 3.5f);
    // The lookup goes by the label list and still gives 4, but only three channels are whole, so
    // the series is empty.
    EXPECT_EQ(o.trial.FindAnalogLabel("EMG4"), 4);
    EXPECT_TRUE(o.trial.GetAnalogSeriesByLabel("EMG4").Empty());
    EXPECT_TRUE(o.trial.GetAnalogSeriesWithEvents("EMG4").Empty());
    EXPECT_EQ(o.trial.GetAnalogSeriesByLabel("EMG3").Count(), 5);
}

TEST(Series, AHeaderThatPromisesMoreSamplesThanTheFileHoldsGivesNoAnalogSeries) {
    // 30000 values of 30000 samples a frame: one channel, 150000 values in 5 frames of a 2 KB file.
    std::vector<uint8_t> bytes = AnalogTrial().Build();
    for (int64_t at : {c3d::HeaderPosition::AnalogValuesPerFrame, c3d::HeaderPosition::AnalogSamplesPerChannel})
        testsupport::PatchWord(bytes, at, 30000);
    Opened o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    // The label must be found first; otherwise the empty series below could come from a missing
    // label and not from the size.
    ASSERT_EQ(o.trial.FindAnalogLabel("EMG1"), 1);
    EXPECT_TRUE(o.trial.GetAnalogSeries(1).Empty());
}

TEST(Series, ANegativeAnalogCountLeavesTheFrameItsPoints) {
    // -12 analog values would make the frame 48 - 48 bytes long.
    std::vector<uint8_t> bytes = testsupport::SmallTrial().Build();
    // The header word is unsigned, so -12 is written as 65524 and has to be read as signed.
    testsupport::PatchWord(bytes, c3d::HeaderPosition::AnalogValuesPerFrame, static_cast<uint16_t>(-12));
    Opened o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    const c3d::PointSeries series = o.trial.GetPointSeries(3);
    ASSERT_EQ(series.Count(), 5);
    // If the negative count shortened the frame to 0 bytes, all five frames would read frame 1 and
    // X would stay at 200. It counts as no analog data instead.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(series(k).X, X(3, k));
    EXPECT_EQ(o.trial.ReadPointFrame(o.First() + 48 + 16).X, X(2, 2));
    EXPECT_FALSE(o.trial.AnalogLabelExists(""));
}

TEST(Series, ADataSectionThatEndsEarlyReadsZeros) {
    c3dwriter::Layout layout;
    std::vector<uint8_t> bytes = testsupport::SmallTrial().Build(&layout);
    // Frame 5 keeps only the X of point 2.
    bytes.resize(layout.dataOffset + 4 * 48 + 16 + 4);
    Opened o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    const c3d::PointSeries series = o.trial.GetPointSeries(2);
    // The count follows the header, not the bytes present, so frame 5 still has a sample.
    ASSERT_EQ(series.Count(), 5);
    EXPECT_EQ(series(4).Y, Y(4));
    // Point 2 of frame 5 starts 4 * 48 + 16 = 208 bytes into the data, which ends at 212. Its X of
    // 104 is the last value there; Y and Z lie past the end.
    EXPECT_EQ(series(5).X, X(2, 5));
    EXPECT_EQ(series(5).Y, 0.0f);
    EXPECT_EQ(series(5).Z, 0.0f);
    EXPECT_EQ(o.trial.GetPointSeries(3)(5).X, 0.0f);
}

TEST(Series, FramesLongerThan32767BytesReadCorrectly) {
    // 2100 points of 16 bytes: 33600 bytes a frame.
    C3dWriter w;
    w.pointCount = 2100;
    w.frameCount = 3;
    // X holds the point's number from 0 and Y the frame's, so a position that wraps round would
    // read a wrong value.
    for (int k = 0; k < 3; ++k)
        for (int p = 0; p < 2100; ++p)
            for (float v : {static_cast<float>(p), static_cast<float>(k), 0.5f, 0.0f}) w.points.push_back(v);
    w.AddStandardParameters({});
    Opened o(w);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    // The last point lies 2099 * 16 = 33,584 bytes into its frame, so the offset within a frame
    // passes the 16-bit limit as well.
    const c3d::PointSeries series = o.trial.GetPointSeries(2100);
    ASSERT_EQ(series.Count(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(series(k).X, 2099.0f);
        EXPECT_EQ(series(k).Y, static_cast<float>(k - 1));
    }
    // This is 67,200 + 33,584 = 100,784 bytes after the first frame.
    EXPECT_EQ(series(2).NextFramePosition, o.First() + 2 * 33600 + 2099 * 16);
}

TEST(Series, TaggedSeriesShowTheLaterOfTwoEventsOnOneFrame) {
    // A left strike at 1.0051 s and a right off at 1.0149 s both fall on frame 102.
    Opened o(testsupport::LongWalk({{"Left", "Foot Strike", 1.0051f},
                                    {"Right", "Foot Off", 1.0149f},
                                    {"Right", "Foot Strike", 1.5f},
                                    {"Left", "Foot Off", 1.62f},
                                    {"Left", "Foot Strike", 2.0f}}));
    // The first strike and off share a frame but lie 0.0098 s apart, nearly a whole frame, so they
    // still open a stride.
    ASSERT_EQ(o.trial.Trial().Events.ValidStrideCount, 1);
    const c3d::PointSeries tagged = o.trial.GetPointSeriesWithEvents("LHEE");
    ASSERT_EQ(tagged.Count(), 300);
    // The times give 100.51 and 101.49 frames, both rounded to 101, and frames count from 1. The
    // right off is the later event and replaces the left strike.
    EXPECT_EQ(tagged(102).EventType, c3d::EventTypeCode::FootOff);
    EXPECT_EQ(tagged(102).EventSide, c3d::SideCode::Right);
    EXPECT_EQ(tagged(101).EventType, c3d::EventTypeCode::Other);
    EXPECT_EQ(tagged(151).EventType, c3d::EventTypeCode::FootStrike);
    EXPECT_EQ(tagged(151).EventSide, c3d::SideCode::Right);
    // Asking for the series with events leaves the plain series unmarked.
    EXPECT_EQ(o.trial.GetPointSeriesByLabel("LHEE")(102).EventType, c3d::EventTypeCode::Other);
    EXPECT_TRUE(o.trial.GetPointSeriesWithEvents("NOPE").Empty());
}

TEST(Series, OneTrialInFourEncodingsReadsAlike) {
    KELVANE_NEEDS_SHARED_DATA();
    // c3d.org sample 1: the same trial written by Intel and DEC, as integers and as reals.
    const std::string folder = testsupport::SharedDataFolder();
    c3d::modKelvane pi, vi, pr, vr;
    ASSERT_EQ(pi.OpenC3dFile(folder + "/c3dorg01_Eb015pi.c3d"), c3d::kOpenOk);
    ASSERT_EQ(vi.OpenC3dFile(folder + "/c3dorg01_Eb015vi.c3d"), c3d::kOpenOk);
    ASSERT_EQ(pr.OpenC3dFile(folder + "/c3dorg01_Eb015pr.c3d"), c3d::kOpenOk);
    ASSERT_EQ(vr.OpenC3dFile(folder + "/c3dorg01_Eb015vr.c3d"), c3d::kOpenOk);
    // Storing as integers rounds to whole steps of the scale, so a coordinate may differ from its
    // real form by half a step.
    const float halfStep = pi.Header().ScaleFactor / 2;
    for (int p = 1; p <= pi.Header().PointLabelCount; p += 5) {
        const auto a = pi.GetPointSeries(p), b = vi.GetPointSeries(p), c = pr.GetPointSeries(p),
                   d = vr.GetPointSeries(p);
        ASSERT_EQ(a.Count(), 450);
        for (int k = 1; k <= 450; k += 7) {
            // Two files with the same storage but different processors must agree exactly; only
            // integers against reals get a tolerance.
            EXPECT_EQ(a(k).X, b(k).X);
            EXPECT_EQ(c(k).Z, d(k).Z);
            EXPECT_NEAR(a(k).Y, c(k).Y, halfStep) << p << " " << k;
        }
    }
    const auto ai = pi.GetAnalogSeries(2), ar = vr.GetAnalogSeries(2);
    ASSERT_EQ(ai.Count(), 450);
    for (int k = 1; k <= 450; k += 11) EXPECT_EQ(ai(k).Values.Items(), ar(k).Values.Items()) << k;
}

TEST(Series, EveryPublicFileGivesFullSeries) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        if (trial.OpenC3dFile(path) != c3d::kOpenOk) continue;
        const c3d::C3dHeader& h = trial.Header();
        EXPECT_EQ(trial.GetPointSeries(h.PointLabelCount).Count(), h.PointFrameCount) << path;
        // The count may have a fraction, and 3.5 becomes 3, the last whole channel.
        const auto channels = static_cast<int>(h.AnalogChannelsCount);
        if (channels >= 1) {
            const auto series = trial.GetAnalogSeries(channels);
            EXPECT_EQ(series.Count(), h.PointFrameCount) << path;
            // The count check above does not stop the test, so an empty series must be kept from
            // the access to its first frame.
            if (!series.Empty()) {
                EXPECT_EQ(series(1).Values.Count(), h.AnalogSamplesPerChannel) << path;
            }
        }
    }
}

// Every point of every frame in one pass is what the series of each point give.
void ExpectAllPointsAsSeries(const c3d::modKelvane& trial, const std::string& what) {
    const c3d::C3dHeader& h = trial.Header();
    // The caller provides the buffer, and the count tells how many floats it must hold.
    std::vector<float> all(static_cast<std::size_t>(trial.AllPointCoordinateCount()));
    // A wrong size ends this helper before the buffer is read or indexed. Five frames of three
    // points give 45 floats.
    ASSERT_EQ(all.size(), std::size_t(h.PointFrameCount) * std::size_t(h.PointLabelCount) * 3) << what;
    trial.ReadAllPointCoordinates(all);
    for (int p = 1; p <= h.PointLabelCount; ++p) {
        const c3d::PointSeries series = trial.GetPointSeries(p);
        for (int k = 1; k <= h.PointFrameCount; ++k) {
            // Frames follow one another, and inside a frame the points, three floats each. With
            // three points, point 2 of frame 3 starts at (2 * 3 + 1) * 3 = 21.
            const std::size_t at = (std::size_t(k - 1) * std::size_t(h.PointLabelCount) + std::size_t(p - 1)) * 3;
            const c3d::PointSample& s = series(k);
            ASSERT_EQ(std::vector<float>(all.begin() + long(at), all.begin() + long(at) + 3),
                      (std::vector<float>{s.X, s.Y, s.Z}))
                << what << " point " << p << " frame " << k;
        }
    }
}

TEST(Series, AllPointsInOnePassAreEachPointsSeries) {
    for (const auto processor : {c3dwriter::Processor::Intel, c3dwriter::Processor::Dec}) {
        for (const float scale : {-0.1f, 0.1f}) {
            C3dWriter w = testsupport::SmallTrial(processor);
            w.scale = scale;
            w.RemoveParameter("POINT", "SCALE");
            w.AddReals("POINT", "SCALE", {scale});
            Opened o(w);
            ASSERT_EQ(o.code, c3d::kOpenOk);
            ExpectAllPointsAsSeries(o.trial, "scale " + std::to_string(scale));
        }
    }
    c3dwriter::Layout layout;
    std::vector<uint8_t> bytes = testsupport::SmallTrial().Build(&layout);
    // The cut falls after the X of point 2 in frame 5, so both ways of reading must fill the rest
    // with the same zeros.
    bytes.resize(layout.dataOffset + 4 * 48 + 16 + 4);
    Opened early(bytes);
    ASSERT_EQ(early.code, c3d::kOpenOk);
    ExpectAllPointsAsSeries(early.trial, "a data section that ends early");
    // With no shared files the loop does nothing, and the cases above still count.
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        if (trial.OpenC3dFile(path) == c3d::kOpenOk) ExpectAllPointsAsSeries(trial, path);
    }
}

TEST(Series, AHeaderThatPromisesMorePointsThanTheFileHoldsGivesNoCoordinates) {
    C3dWriter w = testsupport::SmallTrial();
    std::vector<uint8_t> bytes = w.Build();
    // 32767 frames of 3 points: more values than the file has bytes.
    testsupport::PatchWord(bytes, c3d::HeaderPosition::LastPointFrameNumber, 32767);
    Opened o(bytes);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    ASSERT_EQ(o.trial.Header().PointFrameCount, 32767);
    // The header promises 32767 * 3 * 3 = 294,903 values. A count of 0 keeps a caller from making
    // a buffer of that size.
    EXPECT_EQ(o.trial.AllPointCoordinateCount(), 0);
    // The series of one point is still given at the header's full length.
    EXPECT_EQ(o.trial.GetPointSeries(1).Count(), 32767);
}

}  // namespace
