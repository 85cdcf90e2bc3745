// The walking-trial generator: the bundled sample is its output, every kind of
// trial it writes opens, and its events match the motion of the feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "c3d/modKelvane.h"
#include "tests/support/TestFiles.h"
#include "tools/sample/WalkingTrial.h"

namespace {

using c3dwriter::Processor;
using samplegen::TrialOptions;

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Fills the options by position, so the order here must match the order of the fields in
// TrialOptions. Fields after the extra parameters keep their defaults.
TrialOptions With(int frames, int points, int channels, bool integer, Processor processor, int extra = 0) {
    return {frames, points, channels, integer, processor, extra};
}

TEST(WalkingTrial, BundledSampleIsTheDefaultOutput) {
    const std::string sample = testsupport::ReadFileBytes(KELVANE_SAMPLES "/walk_sample.c3d");
    ASSERT_LT(sample.size(), 2u << 20);
    // The whole file is compared byte by byte, so a change to the generator's output fails here
    // until the sample is written again. EXPECT_TRUE keeps a failure from printing the binary
    // contents.
    EXPECT_TRUE(sample == Bytes(samplegen::MakeWalkingTrial({}).Build()))
        << "regenerate samples/walk_sample.c3d with make_trial";
}

TEST(WalkingTrial, SecondSampleHasAGapAndKineticsOfOnePlate) {
    const TrialOptions options{.kneeGap = true, .onePlate = true};
    const std::string sample = testsupport::ReadFileBytes(KELVANE_SAMPLES "/walk_gap_one_plate.c3d");
    EXPECT_TRUE(sample == Bytes(samplegen::MakeWalkingTrial(options).Build()))
        << "regenerate samples/walk_gap_one_plate.c3d with make_trial --knee-gap --one-plate";
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(dir.Write("gap.c3d", sample)), c3d::kOpenOk);
    // Counts the frames in which the labelled point has no valid sample.
    const auto notMeasured = [&](const char* label) {
        int count = 0;
        for (const c3d::PointSample& s : trial.GetPointSeriesByLabel(label)) count += s.Valid() ? 0 : 1;
        return count;
    };
    // Both ends of the gap count: 30 steps of 0.01 s make 31 frames.
    EXPECT_EQ(notMeasured("LKneeAngles"), 31);  // 3.00 to 3.30 s
    EXPECT_EQ(notMeasured("RKneeAngles"), 0);
    // Without a second plate the right knee has no moment in any frame, while the left lacks it in
    // some frames but in fewer than half.
    EXPECT_EQ(notMeasured("RKneeMoment"), trial.Header().PointFrameCount);
    const int left = notMeasured("LKneeMoment");
    EXPECT_GT(left, 0);
    EXPECT_LT(left, trial.Header().PointFrameCount / 2);  // the left stances hold about 60 % of the frames
}

TEST(WalkingTrial, EveryKindOpens) {
    // The cases vary the storage type, the processor and the counts, down to no analog channels
    // and no events. None has fewer than four points, and the third label is read in every case.
    const TrialOptions cases[] = {
        {},
        With(1000, 16, 8, true, Processor::Intel),
        With(1000, 16, 8, false, Processor::Dec),
        With(300, 60, 16, true, Processor::Dec),
        With(50, 4, 0, false, Processor::Intel),
        With(50, 20, 5, false, Processor::Intel, 300),
        TrialOptions{.frames = 200, .maxEvents = 0},
    };
    testsupport::TempDir dir;
    for (const TrialOptions& o : cases) {
        SCOPED_TRACE(testing::Message() << o.frames << " frames, " << o.points << " points, " << o.analogChannels
                                        << " channels, integer " << o.integerStorage << ", extra "
                                        << o.extraParameters);
        c3d::modKelvane trial;
        ASSERT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", samplegen::MakeWalkingTrial(o).Build())), c3d::kOpenOk);
        const c3d::C3dHeader& h = trial.Header();
        EXPECT_EQ(h.PointFrameCount, o.frames);
        EXPECT_EQ(h.PointFrameRate, samplegen::kFrameRate);
        EXPECT_EQ(h.ProcessorType, static_cast<uint8_t>(o.processor));
        EXPECT_EQ(h.DataStoredAsIntegerOrSingle, o.integerStorage ? 1 : 2);
        ASSERT_EQ(trial.PointLabels().Count(), o.points);
        // Labels count from 1: the third one belongs to the left heel, which EventsFollowTheFeet
        // reads at point index 2.
        EXPECT_EQ(trial.PointLabels()(3), "LHEE");
        EXPECT_EQ(trial.AnalogLabels().Count(), o.analogChannels);
        const c3d::GroupAndParam dataStart = trial.FindParameter("POINT", "DATA_START");
        ASSERT_TRUE(dataStart.Found());
        // The header's position counts bytes from 1 and DATA_START counts 512-byte blocks from 1.
        // Position 1025, for example, gives 1024 / 512 + 1 = block 3.
        EXPECT_EQ((h.SeekPtrForFirstFrameData - 1) / 512 + 1, *dataStart.Param.IntAt(1));
    }
}

// Heel and toe of one foot in one frame.
std::array<float, 6> FootAt(const c3dwriter::C3dWriter& w, int frame, int heel, int toe) {
    // Points are stored frame by frame with four values each, of which the first three are the
    // coordinates. With 16 points, frame 2 and point 3 start at (2 * 16 + 3) * 4 = 140. Nothing
    // checks the range, so the frame must exist.
    const auto at = [&](int point, int axis) { return w.points[(frame * w.pointCount + point) * 4 + axis]; };
    return {at(heel, 0), at(heel, 1), at(heel, 2), at(toe, 0), at(toe, 1), at(toe, 2)};
}

TEST(WalkingTrial, EventsFollowTheFeet) {
    // The writer is kept because the events are read back from the opened file, while the foot
    // positions come straight from the writer's points.
    const c3dwriter::C3dWriter w = samplegen::MakeWalkingTrial({});
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", w.Build())), c3d::kOpenOk);
    const auto contexts = trial.FindParameter("EVENT", "CONTEXTS").Param.CharValues;
    const auto labels = trial.FindParameter("EVENT", "LABELS").Param.CharValues;
    const auto times = trial.FindParameter("EVENT", "TIMES").Param.RealValues;
    ASSERT_EQ(contexts.size(), labels.size());
    // Each event has two times, minutes and then seconds, so the seconds of event i stand at 2 * i
    // + 1.
    ASSERT_EQ(times.size(), 2 * labels.size());

    // In time order the events repeat: own strike, opposite off, opposite strike, own off.
    const std::string cycle[4][2] = {
        {"Left", "Foot Strike"}, {"Right", "Foot Off"}, {"Right", "Foot Strike"}, {"Left", "Foot Off"}};
    int strikes[2] = {0, 0};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(times[2 * i], 0.0f);
        // Comparing seconds alone is enough for the order because the minutes are required to be
        // 0.
        if (i > 0) {
            EXPECT_GT(times[2 * i + 1], times[2 * i - 1]);
        }
        EXPECT_EQ(contexts[i], cycle[i % 4][0]);
        EXPECT_EQ(labels[i], cycle[i % 4][1]);
        if (labels[i] == "Foot Strike") ++strikes[contexts[i] == "Left" ? 0 : 1];
    }
    EXPECT_GE(std::min(strikes[0], strikes[1]), 5);  // four strides or more per side

    // A foot stands still from its strike to its foot off and moves forward until its next strike.
    for (const char* side : {"Left", "Right"}) {
        // These are point indices counted from 0: toes at 0 and 1, heels at 2 and 3, left before
        // right.
        const int heel = side[0] == 'L' ? 2 : 3, toe = side[0] == 'L' ? 0 : 1;
        // Collection starts at the foot's first strike. The right foot's first event is a foot
        // off, which is dropped so that even entries are strikes for both feet. Seconds times 100
        // give the frame index, rounded because a float time may fall just below the whole number.
        std::vector<int> frames;  // strike, off, strike, off, ... of this foot
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (contexts[i] == side && (!frames.empty() || labels[i] == "Foot Strike"))
                frames.push_back(static_cast<int>(std::lround(times[2 * i + 1] * 100)));
        // Five strikes with the foot offs between them make nine entries, enough for the loop
        // below to check four strides.
        EXPECT_GE(frames.size(), 9u);
        for (std::size_t k = 0; k + 2 < frames.size(); k += 2) {
            const auto planted = FootAt(w, frames[k], heel, toe);
            // The positions must be exactly equal, up to and including the foot-off frame.
            for (int f = frames[k]; f <= frames[k + 1]; ++f) EXPECT_EQ(FootAt(w, f, heel, toe), planted) << side << f;
            // For a foot off at frame 60 and the next strike at 100 this is frame 80. There the
            // heel must be further forward (value 0) and higher (value 2) than when planted, and
            // the next strike must be further forward still.
            const int midSwing = (frames[k + 1] + frames[k + 2]) / 2;
            EXPECT_GT(FootAt(w, midSwing, heel, toe)[0], planted[0]);
            EXPECT_GT(FootAt(w, midSwing, heel, toe)[2], planted[2]);
            EXPECT_GT(FootAt(w, frames[k + 2], heel, toe)[0], FootAt(w, midSwing, heel, toe)[0]);
        }
    }
}

// The demo patient's one asymmetry: the left knee flexes less in swing; its stance, the right knee and every
// other value stay those of the same subject without it.
TEST(WalkingTrial, AStiffKneeFlexesTheLeftKneeLessInSwingOnly) {
    constexpr int kFrames = 400, kLeftKnee = 4;
    constexpr double kStiff = 12;
    const TrialOptions patient{.frames = kFrames, .control = 99, .controlSpread = 10};
    // Both trials share every other option, control included, so any difference between them comes
    // from stiffKnee.
    TrialOptions stiff = patient;
    stiff.stiffKnee = kStiff;
    const c3dwriter::C3dWriter before = samplegen::MakeWalkingTrial(patient);
    const c3dwriter::C3dWriter after = samplegen::MakeWalkingTrial(stiff);
    ASSERT_EQ(before.points.size(), after.points.size());
    // Both start at the opposite end of the expected range, so a trial in which nothing changed
    // leaves most at 0 and fails the check of the peak.
    double least = kStiff, most = 0;
    for (std::size_t i = 0; i < before.points.size(); ++i) {
        // The remainder is the value's place within its frame. Only the first value of point 4, at
        // place 16, may differ; with 16 points that is values 16, 80, 144 and so on. All others
        // must be identical.
        if (i % (4 * static_cast<std::size_t>(before.pointCount)) != kLeftKnee * 4) {
            ASSERT_EQ(before.points[i], after.points[i]) << "value " << i;
            continue;
        }
        const double less = before.points[i] - after.points[i];
        least = std::min(least, less);
        most = std::max(most, less);
    }
    // The tolerance allows for a largest reduction slightly off the full 12 degrees.
    EXPECT_NEAR(most, kStiff, 0.1) << "the swing peak";
    EXPECT_LT(least, 0.01) << "the stance";
    // A negative difference would mean that the stiff knee flexed more than before in some frame.
    EXPECT_GE(least, 0.0);
}

TEST(WalkingTrial, RefusesWhatTheFormatCannotHold) {
    // Several entries lie one step outside a limit: 32768 frames, 256 points or channels and 20001
    // extra parameters are refused, while 32767, 255 and 20000 are accepted together below. Three
    // points are too few; EveryKindOpens writes a trial with four.
    const TrialOptions refused[] = {
        With(0, 16, 8, false, Processor::Intel),
        With(32768, 16, 8, false, Processor::Intel),
        With(100, 3, 8, false, Processor::Intel),
        With(100, 256, 8, false, Processor::Intel),
        With(100, 16, 256, false, Processor::Intel),
        With(100, 16, 8, false, Processor::Intel, 20001),
        TrialOptions{.maxEvents = 256},
        TrialOptions{.stiffKnee = -1},
        TrialOptions{.stiffKnee = 50.5},
    };
    // An empty text means that the options are accepted; a refusal returns some text, whose
    // wording is not checked here.
    EXPECT_EQ(samplegen::OptionsProblem({}), "");
    EXPECT_EQ(samplegen::OptionsProblem(With(32767, 255, 255, true, Processor::Dec, 20000)), "");
    for (const TrialOptions& o : refused) EXPECT_NE(samplegen::OptionsProblem(o), "") << o.frames << " " << o.points;
}

}  // namespace
