// Gait events of the EVENT group, valid strides and the frame event list.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using c3d::EventTypeCode;
using c3d::SideCode;
using c3dwriter::C3dWriter;
using c3dwriter::TrialEvent;
using testsupport::LongWalk;
using testsupport::WorkedExampleEvents;
constexpr SideCode kLeft = SideCode::Left;
constexpr SideCode kRight = SideCode::Right;
constexpr EventTypeCode kStrike = EventTypeCode::FootStrike;
constexpr EventTypeCode kOff = EventTypeCode::FootOff;
constexpr EventTypeCode kOther = EventTypeCode::Other;

// Takes over the constructors of OpenedTrial and does not check the open code, so a test that
// depends on a successful open compares the code itself. Events() refers into the trial, and
// references taken from it are good as long as the Opened object lives.
struct Opened : testsupport::OpenedTrial {
    using OpenedTrial::OpenedTrial;
    const c3d::TrialEvents& Events() const { return trial.Trial().Events; }
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the values.
// Side and type are dropped and need their own checks.
std::vector<float> Times(const c3d::OneBased<c3d::GaitEvent>& events) {
    std::vector<float> times;
    for (const auto& e : events) times.push_back(e.Time);
    return times;
}

// The five times are given in the order a stride runs: the foot's strike, the other foot's off and
// strike, the foot's own off, and its next strike. They are compared exactly, without a tolerance.
// The number counts within one side, so the first left and the first right stride are both 1.
void ExpectStride(const c3d::ValidStride& s, c3d::SideCode side, int number, const std::vector<float>& times) {
    EXPECT_EQ(s.Side, side);
    EXPECT_EQ(s.Number, number);
    EXPECT_EQ(std::vector<float>({s.StartStrikeTime, s.OppositeFootOffTime, s.OppositeFootStrikeTime, s.SameFootOffTime,
                                  s.StopStrikeTime}),
              times);
}

TEST(GaitEvents, WorkedExampleAt100HzGivesALeftAndARightStride) {
    Opened o(LongWalk(WorkedExampleEvents()));
    ASSERT_EQ(o.code, c3d::kOpenOk);
    const c3d::TrialEvents& e = o.Events();
    EXPECT_EQ(e.TotalCount, 7);
    EXPECT_EQ(e.SidedStrikeOffCount, 7);
    EXPECT_EQ(Times(e.SidedStrikeOffEvents), std::vector<float>({1.00f, 1.10f, 1.50f, 1.62f, 2.00f, 2.10f, 2.50f}));
    ASSERT_EQ(e.ValidStrideCount, 2);
    ExpectStride(e.ValidStrides(1), c3d::SideCode::Left, 1, {1.00f, 1.10f, 1.50f, 1.62f, 2.00f});
    ExpectStride(e.ValidStrides(2), c3d::SideCode::Right, 1, {1.50f, 1.62f, 2.00f, 2.10f, 2.50f});

    ASSERT_EQ(e.StrideEventCount, 7);
    EXPECT_EQ(Times(e.StrideEvents), Times(e.SidedStrikeOffEvents));
    const SideCode sides[] = {kLeft, kRight, kRight, kLeft, kLeft, kRight, kRight};
    const EventTypeCode types[] = {kStrike, kOff, kStrike, kOff, kStrike, kOff, kStrike};
    // Frames count from 1 and the walk starts at 0 s, so at 100 Hz the frame is 100 times the
    // time, plus 1: 1.62 s falls on frame 163.
    const int frames[] = {101, 111, 151, 163, 201, 211, 251};
    const auto& tags = o.trial.Trial().FrameEvents;
    ASSERT_EQ(tags.Count(), 7);
    // The trial's lists are indexed from 1 and the expected arrays from 0, hence k - 1.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(e.StrideEvents(k).Side, sides[k - 1]) << k;
        EXPECT_EQ(e.StrideEvents(k).Type, types[k - 1]) << k;
        EXPECT_EQ(tags(k).Frame, frames[k - 1]) << k;
        EXPECT_EQ(tags(k).EventSide, sides[k - 1]) << k;
        EXPECT_EQ(tags(k).EventType, types[k - 1]) << k;
    }
}

// At 100 Hz a frame lasts 0.01 s, and the right foot's off at 1.005 s is half of that after the
// left strike at 1.00 s. The left stride is lost, while the right one, which begins at 1.50 s,
// does not use that off and stays.
TEST(GaitEvents, AnOffHalfAFrameAfterTheStrikeBreaksTheLeftStride) {
    Opened o(LongWalk(WorkedExampleEvents(1.005f)));
    const c3d::TrialEvents& e = o.Events();
    ASSERT_EQ(e.ValidStrideCount, 1);
    ExpectStride(e.ValidStrides(1), c3d::SideCode::Right, 1, {1.50f, 1.62f, 2.00f, 2.10f, 2.50f});
    // The strike at 1.00 s and the off at 1.005 s belong to no valid stride now, so 7 - 2 = 5
    // events remain in the stride list.
    EXPECT_EQ(e.StrideEventCount, 5);
}

// Context and label are compared without regard to case. A left or right context with a strike or
// off label goes to the strike and off list, and with another label, such as Heel Strike, to the
// general one. Without a side the event is non-sided whatever its label, but it keeps its type.
// The lists come out in time order: the left strike at 0.1 s is stored last and listed first.
TEST(GaitEvents, ContextsAndLabelsSortEveryEventIntoOneList) {
    Opened o(LongWalk({{"left", "foot off", 0.5f},
                       {"LEFT", "Heel Strike", 0.4f},
                       {"General", "Foot Strike", 0.3f},
                       {"Right", "FOOT STRIKE", 0.2f},
                       {"", "Foot Off", 0.6f},
                       {"Left", "Foot Strike", 0.1f}}));
    const c3d::TrialEvents& e = o.Events();
    EXPECT_EQ(e.TotalCount, 6);
    // These counts are fatal checks because the table below takes references to the entries they
    // promise.
    ASSERT_EQ(e.SidedStrikeOffCount, 3);
    ASSERT_EQ(e.SidedGeneralCount, 1);
    ASSERT_EQ(e.NonSidedCount, 2);
    const struct {
        const c3d::GaitEvent& event;
        SideCode side;
        EventTypeCode type;
        float time;
    } expected[] = {
        {e.SidedStrikeOffEvents(1), kLeft, kStrike, 0.1f},    {e.SidedStrikeOffEvents(2), kRight, kStrike, 0.2f},
        {e.SidedStrikeOffEvents(3), kLeft, kOff, 0.5f},       {e.SidedGeneralEvents(1), kLeft, kOther, 0.4f},
        {e.NonSidedEvents(1), SideCode::None, kStrike, 0.3f}, {e.NonSidedEvents(2), SideCode::None, kOff, 0.6f},
    };
    for (const auto& x : expected) {
        EXPECT_EQ(x.event.Side, x.side) << x.time;
        EXPECT_EQ(x.event.Type, x.type) << x.time;
        EXPECT_EQ(x.event.Time, x.time);
    }
    // Three sided strikes and offs are fewer than the five events a stride needs.
    EXPECT_EQ(e.ValidStrideCount, 0);
}

TEST(GaitEvents, TimesAreHeldInsideTheWalk) {
    // Frames 11..310 at 100 Hz: the walk runs from 0.1 s to 3.09 s.
    Opened o(LongWalk({{"Left", "Foot Strike", -1.0f}, {"Left", "Foot Off", 0.05f}, {"Right", "Foot Off", 9.0f}}, 11));
    ASSERT_EQ(o.code, c3d::kOpenOk);
    // The limits are read from the header rather than written as 0.1 and 3.09, so the exact
    // comparison does not depend on how those decimals round.
    const float start = o.trial.Header().WalkStartTime;
    const float end = o.trial.Header().WalkEndTime;
    // An event outside the walk is moved to the nearer end and not dropped: -1 and 0.05 s both
    // become the start, and 9 s becomes the end.
    EXPECT_EQ(Times(o.Events().SidedStrikeOffEvents), std::vector<float>({start, start, end}));
}

TEST(GaitEvents, EventsAtTheEndsOfTheWalkFallOnTheFirstAndLastFrames) {
    // Strides whose first strike is at the walk's start and last strike at its end (frames 11..310).
    Opened o(LongWalk({{"Left", "Foot Strike", 0.0f},
                       {"Right", "Foot Off", 0.5f},
                       {"Right", "Foot Strike", 1.0f},
                       {"Left", "Foot Off", 1.5f},
                       {"Left", "Foot Strike", 2.0f},
                       {"Right", "Foot Off", 2.5f},
                       {"Right", "Foot Strike", 99.0f}},
                      11));
    const auto& tags = o.trial.Trial().FrameEvents;
    // Both strides must be valid for seven tags: the left one from the walk's start to 2.0 s, and
    // the right one from 1.0 s to the walk's end.
    ASSERT_EQ(tags.Count(), 7);
    // Tag frames count within the trial and not by the file's numbering, so the first is 1 and not
    // 11. The last is 310 - 11 + 1 = 300, the number of point frames.
    EXPECT_EQ(tags(1).Frame, 1);
    EXPECT_EQ(tags(7).Frame, o.trial.Header().PointFrameCount);
}

// A stride needs its five events directly one after another, with the feet alternating as in
// ExpectStride. One event missing, one too many or one on the wrong foot is enough to refuse it.
TEST(GaitEvents, PatternsThatAreNoStride) {
    const std::vector<std::vector<TrialEvent>> cases = {
        // four events
        {{"Left", "Foot Strike", 1.0f},
         {"Right", "Foot Off", 1.1f},
         {"Right", "Foot Strike", 1.5f},
         {"Left", "Foot Off", 1.6f}},
        // a stride but for a second strike of the right foot inside it
        {{"Left", "Foot Strike", 1.0f},
         {"Right", "Foot Off", 1.1f},
         {"Right", "Foot Strike", 1.5f},
         {"Right", "Foot Strike", 1.55f},
         {"Left", "Foot Off", 1.6f},
         {"Left", "Foot Strike", 2.0f}},
        // the opposite foot's off on the same foot
        {{"Left", "Foot Strike", 1.0f},
         {"Left", "Foot Off", 1.1f},
         {"Right", "Foot Strike", 1.5f},
         {"Left", "Foot Off", 1.6f},
         {"Left", "Foot Strike", 2.0f}},
    };
    for (const auto& events : cases) {
        Opened o(LongWalk(events));
        // All the events were read and sorted into the list, so the missing stride comes from the
        // pattern and not from the reading. Without a stride the frame event list stays empty too,
        // even though there are events.
        EXPECT_EQ(o.Events().SidedStrikeOffCount, static_cast<int>(events.size()));
        EXPECT_EQ(o.Events().ValidStrideCount, 0);
        EXPECT_EQ(o.Events().StrideEventCount, 0);
        EXPECT_TRUE(o.trial.Trial().FrameEvents.Empty());
    }
}

TEST(GaitEvents, AnUnreadableEventGroupLeavesTheTrialWithoutEvents) {
    const auto example = WorkedExampleEvents();
    // A case changes a trial that starts without events. Most add the complete example first and
    // then spoil one parameter, so that parameter is the reason the events are refused.
    const struct {
        const char* name;
        std::function<void(C3dWriter&)> change;
    } cases[] = {
        {"no EVENT group", [](C3dWriter&) {}},
        {"no USED",
         [&](C3dWriter& w) {
             w.AddEvents(example);
             w.RemoveParameter("EVENT", "USED");
         }},
        {"USED of bytes",
         [&](C3dWriter& w) {
             w.AddEvents(example);
             w.RemoveParameter("EVENT", "USED");
             // The value 7 is right for the example; what differs is that it is stored as a byte
             // and not as an integer.
             w.AddBytes("EVENT", "USED", {7});
         }},
        {"USED 3 with two contexts",
         [](C3dWriter& w) {
             // USED, LABELS and TIMES agree on three events, and the contexts alone fall short.
             // The two events that are complete are not read either: the group is refused as a
             // whole.
             w.AddInts("EVENT", "USED", {3});
             w.AddStrings("EVENT", "CONTEXTS", {"Left", "Right"});
             w.AddStrings("EVENT", "LABELS", {"Foot Strike", "Foot Off", "Foot Strike"});
             // TIMES holds two values for an event, minutes and then seconds, which gives the
             // dimensions (2, 3).
             w.AddReals("EVENT", "TIMES", {0, 1, 0, 1.1f, 0, 1.5f}, {2, 3});
         }},
        {"no LABELS",
         [&](C3dWriter& w) {
             w.AddEvents(example);
             w.RemoveParameter("EVENT", "LABELS");
         }},
        {"LABELS of integers",
         [&](C3dWriter& w) {
             w.AddEvents(example);
             w.RemoveParameter("EVENT", "LABELS");
             w.AddInts("EVENT", "LABELS", {1, 2, 1, 2, 1, 2, 1});
         }},
        {"TIMES of one row",
         [&](C3dWriter& w) {
             w.AddEvents(example);
             w.RemoveParameter("EVENT", "TIMES");
             // Seven values for seven events, but without the row of minutes the seconds cannot be
             // told apart from them by position.
             w.AddReals("EVENT", "TIMES", {1, 1.62f, 2, 1.1f, 1.5f, 2.1f, 2.5f}, {1, 7});
         }},
    };
    for (const auto& c : cases) {
        C3dWriter w = LongWalk({});
        c.change(w);
        Opened o(w);
        // A bad event group is no reason to refuse the file: the open succeeds and the trial is
        // merely without events.
        EXPECT_EQ(o.code, c3d::kOpenOk) << c.name;
        const c3d::TrialEvents& e = o.Events();
        EXPECT_EQ(e.TotalCount, 0) << c.name;
        // Counts and lists are kept separately, so both are checked. A list filled before the
        // refusal would show up here even if its count were zero.
        EXPECT_EQ(e.SidedStrikeOffCount + e.SidedGeneralCount + e.NonSidedCount, 0) << c.name;
        EXPECT_TRUE(e.SidedStrikeOffEvents.Empty() && e.SidedGeneralEvents.Empty() && e.NonSidedEvents.Empty())
            << c.name;
        EXPECT_EQ(e.ValidStrideCount, 0) << c.name;
        EXPECT_TRUE(o.trial.Trial().FrameEvents.Empty()) << c.name;
    }
}

// The sort is not stable, and this order is what callers get for equal times. C is exchanged with
// A, which puts A last; B and A then tie and stay where they are. A stable sort would give C, A,
// B.
TEST(GaitEvents, TheExchangeSortMovesEqualTimes) {
    // A (0.50), B (0.50), C (0.30) come out C, B, A.
    c3d::OneBased<c3d::GaitEvent> events;
    // The three sides serve as tags, since the times alone could not tell A from B.
    events.Push({c3d::SideCode::Left, c3d::EventTypeCode::FootStrike, 0.50f});
    events.Push({c3d::SideCode::Right, c3d::EventTypeCode::FootOff, 0.50f});
    events.Push({c3d::SideCode::None, c3d::EventTypeCode::Other, 0.30f});
    c3d::SortEventsByTime(3, events);
    EXPECT_EQ(events(1).Side, c3d::SideCode::None);
    EXPECT_EQ(events(2).Side, c3d::SideCode::Right);
    EXPECT_EQ(events(3).Side, c3d::SideCode::Left);

    // Only the first count entries take part.
    c3d::OneBased<c3d::GaitEvent> partial;
    for (float t : {0.9f, 0.5f, 0.1f}) partial.Push({c3d::SideCode::Left, c3d::EventTypeCode::FootStrike, t});
    // The smallest time, 0.1, stays last because it lies beyond the count of 2.
    c3d::SortEventsByTime(2, partial);
    EXPECT_EQ(Times(partial), std::vector<float>({0.5f, 0.9f, 0.1f}));
}

// The codes 3 and -1 are no enumerators and are made by a cast. They must give None and not some
// computed code.
TEST(GaitEvents, OppositeSide) {
    // Any code but the two sides has no opposite.
    const SideCode cases[][2] = {{kLeft, kRight},
                                 {kRight, kLeft},
                                 {SideCode::None, SideCode::None},
                                 {static_cast<SideCode>(3), SideCode::None},
                                 {static_cast<SideCode>(-1), SideCode::None}};
    for (const auto& c : cases) EXPECT_EQ(c3d::OppositeSide(c[0]), c[1]) << static_cast<int>(c[0]);
}

TEST(GaitEvents, PublicFilesDeclareTheirEvents) {
    KELVANE_NEEDS_SHARED_DATA();
    // Counts as the files' writers declare them; the corrupt section of
    // sample 18 has no TIMES, so its six events cannot be read.
    const struct {
        const char* file;
        int total;
    } cases[] = {{"c3dorg03_gait-pig.c3d", 9},
                 {"c3dorg09_PlugInC3D.c3d", 8},
                 {"omcs_exampleOverground.c3d", 5},
                 {"btk_parameterOverflow.c3d", 6},
                 {"ezc3d_synth_small.c3d", 38},
                 {"ezc3d_synth_treadmill60s.c3d", 228},
                 {"c3dorg18_bad_parameter_section.c3d", 0}};
    for (const auto& c : cases) {
        c3d::modKelvane trial;
        // A file that does not open ends the whole test, unlike in the next one. The file with the
        // bad parameter section has to open too, with no events.
        ASSERT_EQ(trial.OpenC3dFile(testsupport::SharedDataFolder() + "/" + c.file), c3d::kOpenOk) << c.file;
        EXPECT_EQ(trial.Trial().Events.TotalCount, c.total) << c.file;
    }
}

// No particular values are expected here, just rules that hold for whatever opens: the stored
// counts match the lengths of their lists, and a stride event has one frame tag.
TEST(GaitEvents, PublicFilesOpenWithConsistentEvents) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        if (trial.OpenC3dFile(path) != c3d::kOpenOk) continue;
        const c3d::TrialEvents& e = trial.Trial().Events;
        EXPECT_EQ(e.SidedStrikeOffEvents.Count(), e.SidedStrikeOffCount) << path;
        EXPECT_EQ(e.ValidStrides.Count(), e.ValidStrideCount) << path;
        EXPECT_EQ(e.StrideEvents.Count(), e.StrideEventCount) << path;
        EXPECT_EQ(trial.Trial().FrameEvents.Count(), e.StrideEventCount) << path;
        for (const auto& tag : trial.Trial().FrameEvents) {
            // A tag's frame is a position in the trial's point data, counted from 1, so it must
            // lie between 1 and the number of frames even where a file's event times lie outside
            // the walk.
            EXPECT_GE(tag.Frame, 1) << path;
            EXPECT_LE(tag.Frame, trial.Header().PointFrameCount) << path;
        }
    }
}

}  // namespace
