// The trial set-up on open: rate, subjects, scale, prefixes, labels and times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestFiles.h"

namespace {

using c3dwriter::C3dWriter;

using Opened = testsupport::OpenedTrial;

// Starts from a fresh small trial on each call, so a change made for one case cannot carry over
// into the next and a table row states only what differs.
C3dWriter With(const std::function<void(C3dWriter&)>& change) {
    C3dWriter w = testsupport::SmallTrial();
    change(w);
    return w;
}

// Sets the two scales apart from each other, because the open judges them together. The parameter
// is removed first, so that an empty optional means a trial with no POINT:SCALE at all rather than
// one with the fixture's value.
void SetScale(C3dWriter& w, float header, std::optional<float> parameter) {
    w.scale = header;
    w.RemoveParameter("POINT", "SCALE");
    if (parameter) w.AddReals("POINT", "SCALE", {*parameter});
}

TEST(TrialSetup, FrameRateAndSubjects) {
    const struct {
        const char* name;
        std::function<void(C3dWriter&)> change;
        int code;
        // The rate expected in the header after the open; 0 marks a row whose rate is not
        // compared.
        float rate;
    } cases[] = {
        {"header rate", [](C3dWriter& w) { w.frameRate = 60; }, c3d::kOpenOk, 60},
        {"camera rate replaces 0",
         [](C3dWriter& w) {
             w.frameRate = 0;
             w.AddReals("TRIAL", "CAMERA_RATE", {120});
         },
         c3d::kOpenOk, 120},
        {"camera rate below 1",
         [](C3dWriter& w) {
             // A real CAMERA_RATE wins even over a usable header rate: 60 gives way to 0.5, which
             // is below 1, so the open refuses and the header is left showing 0.5.
             w.frameRate = 60;
             w.AddReals("TRIAL", "CAMERA_RATE", {0.5f});
         },
         c3d::kOpenNoFrameRate, 0.5f},
        {"integer camera rate unread",
         [](C3dWriter& w) {
             // Only the type differs from the row that takes 120: stored as an integer the
             // parameter is passed over and the header's 60 stands.
             w.frameRate = 60;
             w.AddInts("TRIAL", "CAMERA_RATE", {120});
         },
         c3d::kOpenOk, 60},
        {"NaN rate", [](C3dWriter& w) { w.frameRate = std::nanf(""); }, c3d::kOpenNoFrameRate, 0},
        {"two subjects", [](C3dWriter& w) { w.AddInts("SUBJECTS", "USED", {2}); }, c3d::kOpenSeveralSubjects, 100},
        {"one subject", [](C3dWriter& w) { w.AddInts("SUBJECTS", "USED", {1}); }, c3d::kOpenOk, 100},
        {"no subject", [](C3dWriter& w) { w.AddInts("SUBJECTS", "USED", {0}); }, c3d::kOpenOk, 100},
        {"byte-typed subjects", [](C3dWriter& w) { w.AddBytes("SUBJECTS", "USED", {2}); }, c3d::kOpenOk, 100},
        {"rate checked before subjects",
         [](C3dWriter& w) {
             // Both the rate and the subject count would refuse this trial, so the code returned
             // shows which check comes first.
             w.frameRate = 0;
             w.AddInts("SUBJECTS", "USED", {2});
         },
         c3d::kOpenNoFrameRate, 0},
    };
    for (const auto& c : cases) {
        Opened o(With(c.change));
        EXPECT_EQ(o.code, c.code) << c.name;
        // The rate is compared after a refusal too: the row with two subjects still expects 100,
        // so the header must be filled before the subject check ends the open.
        if (c.rate != 0) {
            EXPECT_EQ(o.trial.Header().PointFrameRate, c.rate) << c.name;
        }
    }
}

// The sign of the scale picks the storage kind and the header keeps its magnitude: -0.1 gives
// storage 2 and factor 0.1, while +0.1 gives storage 1 and the same factor. Header and parameter
// have to agree, so -0.1 against 0.1 is refused, as are two zeros and a missing parameter.
TEST(TrialSetup, ScaleAndStorage) {
    const struct {
        float header;
        std::optional<float> parameter;
        int code;
        int storage;
        float scale;
    } cases[] = {
        {-0.1f, -0.1f, c3d::kOpenOk, 2, 0.1f},  {-0.5f, -0.5f, c3d::kOpenOk, 2, 0.5f},
        {0.1f, 0.1f, c3d::kOpenOk, 1, 0.1f},    {-0.1f, 0.1f, c3d::kOpenBadScale, 0, 0},
        {0.0f, 0.0f, c3d::kOpenBadScale, 0, 0}, {-0.1f, std::nullopt, c3d::kOpenBadScale, 0, 0},
    };
    for (const auto& c : cases) {
        Opened o(With([&](C3dWriter& w) { SetScale(w, c.header, c.parameter); }));
        EXPECT_EQ(o.code, c.code) << c.header;
        // Refused rows carry zeros for storage and scale only as fillers, so they stop after the
        // code.
        if (c.code != c3d::kOpenOk) continue;
        EXPECT_EQ(o.trial.Header().DataStoredAsIntegerOrSingle, c.storage);
        EXPECT_EQ(o.trial.Header().ScaleFactor, c.scale);
    }
    // A scale parameter of another kind counts as 0.
    Opened integerScale(With([](C3dWriter& w) {
        w.RemoveParameter("POINT", "SCALE");
        w.AddInts("POINT", "SCALE", {1});
    }));
    EXPECT_EQ(integerScale.code, c3d::kOpenBadScale);
}

TEST(TrialSetup, NoPointLabels) {
    C3dWriter w = testsupport::SmallTrial();
    w.pointCount = 0;
    Opened o(w);
    EXPECT_EQ(o.code, c3d::kOpenNoPointLabels);
    EXPECT_FALSE(o.trial.IsOpen());
}

// Prefixes match without regard to case, so S1: turns s1:LHEE into LHEE. A label without the
// prefix stays as it is, a label that is nothing but the prefix becomes empty, and the two equal
// names that result are both kept.
TEST(TrialSetup, PrefixesAreRemovedOnlyWhenUsed) {
    auto labels = [](int usesPrefixes) {
        C3dWriter w = testsupport::SmallTrial();
        w.RemoveParameter("POINT", "LABELS");
        w.AddStrings("POINT", "LABELS", {"s1:LHEE", "LHEE", "S1:"});
        // A negative argument leaves USES_PREFIXES out of the file, which has to behave like a
        // stored 0: the prefix list alone changes nothing.
        if (usesPrefixes >= 0) w.AddInts("SUBJECTS", "USES_PREFIXES", {static_cast<int16_t>(usesPrefixes)});
        w.AddStrings("SUBJECTS", "LABEL_PREFIXES", {"S1:"});
        Opened o(w);
        EXPECT_EQ(o.code, c3d::kOpenOk);
        return o.trial.PointLabels().Items();
    };
    EXPECT_EQ(labels(1), (std::vector<std::string>{"LHEE", "LHEE", ""}));
    EXPECT_EQ(labels(0), (std::vector<std::string>{"s1:LHEE", "LHEE", "S1:"}));
    EXPECT_EQ(labels(-1), (std::vector<std::string>{"s1:LHEE", "LHEE", "S1:"}));
}

// The header's count decides how many labels there are: the trial has three points, so two stored
// labels are followed by an empty third. Blanks around a label are cut off.
TEST(TrialSetup, LabelListsTakeTheirLengthFromTheHeader) {
    C3dWriter w = testsupport::SmallTrial();
    w.RemoveParameter("POINT", "LABELS");
    w.AddStrings("POINT", "LABELS", {" LHEE ", "RHEE"});
    Opened fewer(w);
    ASSERT_EQ(fewer.code, c3d::kOpenOk);
    EXPECT_EQ(fewer.trial.PointLabels().Items(), (std::vector<std::string>{"LHEE", "RHEE", ""}));

    const struct {
        int16_t values;
        int16_t samples;
        bool descriptions;
        std::vector<std::string> expected;
    } cases[] = {
        {5, 2, true, {"A1", "A2"}},              // 2.5 channels round to 2
        {7, 2, true, {"A1", "A2", "A3", "A4"}},  // 3.5 round to 4
        {4, 1, false, {"", "", "", ""}},         // labels unused without descriptions
    };
    // The channel count is values per frame divided by samples per channel, with halves going to
    // the even neighbour. Four labels are stored each time, so 5/2 keeps the first two of them.
    for (const auto& c : cases) {
        C3dWriter a = testsupport::SmallTrial();
        a.AddStrings("ANALOG", "LABELS", {"A1", "A2", "A3", "A4"});
        if (c.descriptions) a.AddStrings("ANALOG", "DESCRIPTIONS", {"d", "d", "d", "d"});
        // The counts are patched into the finished bytes, so that the header alone changes and the
        // writer cannot adjust anything else to match.
        auto bytes = a.Build();
        testsupport::PatchWord(bytes, c3d::HeaderPosition::AnalogValuesPerFrame, static_cast<uint16_t>(c.values));
        testsupport::PatchWord(bytes, c3d::HeaderPosition::AnalogSamplesPerChannel, static_cast<uint16_t>(c.samples));
        // Declared before the trial, so that the folder is destroyed after the trial opened from
        // it.
        testsupport::TempDir dir;
        c3d::modKelvane trial;
        ASSERT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", bytes)), c3d::kOpenOk);
        EXPECT_EQ(trial.AnalogLabels().Items(), c.expected) << c.values << "/" << c.samples;
    }
}

TEST(TrialSetup, WalkTimes) {
    C3dWriter w = testsupport::SmallTrial();
    w.frameRate = 50;
    w.frameCount = 11;
    Opened fifty(w);
    ASSERT_EQ(fifty.code, c3d::kOpenOk);
    const c3d::C3dHeader& h = fifty.trial.Header();
    EXPECT_EQ(h.TimeBetweenFrames, 0.02f);
    EXPECT_EQ(h.WalkStartTime, 0.0f);
    // Eleven frames span ten intervals, 0.2 s. The comparisons are exact, so the order of the
    // arithmetic matters: elapsed time comes from the rate in double precision, the end time below
    // from the frame interval already rounded to single.
    EXPECT_EQ(h.ElapsedTimeOfWalk, static_cast<float>(1.0 / 50 * 10));
    EXPECT_EQ(h.WalkEndTime, static_cast<float>(10.0 * static_cast<double>(0.02f)));

    C3dWriter later = testsupport::SmallTrial();
    // Times count from frame 1, not from the first stored frame: at 100 frames a second, frame 101
    // starts at 100 * 0.01 = 1 s, and the last frame, 105, gives the factor 104.
    later.firstFrame = 101;
    Opened o(later);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    EXPECT_EQ(o.trial.Header().WalkStartTime, 1.0f);
    EXPECT_EQ(o.trial.Header().WalkEndTime, static_cast<float>(104.0 * static_cast<double>(0.01f)));
}

}  // namespace
