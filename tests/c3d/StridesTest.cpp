// Stride finding from lists of events, without a file, and a finished set of
// events handed to an open trial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c3d/events/Strides.h"
#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"

namespace {

using c3d::EventTypeCode;
using c3d::GaitEvent;
using c3d::SideCode;
// The event tables below list side, type and time in seconds, as in {kL, kStrike, 1.00f}.
constexpr SideCode kL = SideCode::Left;
constexpr SideCode kR = SideCode::Right;
constexpr EventTypeCode kStrike = EventTypeCode::FootStrike;
constexpr EventTypeCode kOff = EventTypeCode::FootOff;

// The order is kept as given, without sorting, so a test decides what order the stride search
// sees. Item k of the vector becomes item k + 1 of the list.
c3d::OneBased<GaitEvent> List(const std::vector<GaitEvent>& events) {
    c3d::OneBased<GaitEvent> list;
    for (const GaitEvent& e : events) list.Push(e);
    return list;
}

// Side letter, number and start of each stride: "L1@1".
std::vector<std::string> Summary(const c3d::OneBased<c3d::ValidStride>& strides) {
    // The time is written with six decimals and cut to four characters, so 1.5 becomes "1.50".
    // This fits start times below 10 s. A stride with neither side shows as "?".
    std::vector<std::string> out;
    for (const auto& s : strides)
        out.push_back(std::string(s.Side == kL   ? "L"
                                  : s.Side == kR ? "R"
                                                 : "?") +
                      std::to_string(s.Number) + "@" + std::to_string(s.StartStrikeTime).substr(0, 4));
    return out;
}

// The alternating walk: L strike, R off, R strike, L off, ... one event each `step` seconds from `start`.
std::vector<GaitEvent> Alternating(int count, float start, float step) {
    static const GaitEvent kCycle[] = {{kL, kStrike, 0}, {kR, kOff, 0}, {kR, kStrike, 0}, {kL, kOff, 0}};
    std::vector<GaitEvent> events;
    for (int k = 0; k < count; ++k) {
        GaitEvent e = kCycle[k % 4];
        // The time is worked out from k and not added up step by step, so rounding errors do not
        // pile up.
        e.Time = start + step * static_cast<float>(k);
        events.push_back(e);
    }
    return events;
}

TEST(StrideFinding, WindowsOfFiveAlternatingEvents) {
    // A stride is a strike, the other foot's off and strike, then the first foot's off and next
    // strike. Events 1 to 5 make the left one, events 3 to 7 the right one, so neighbouring
    // strides share three events.
    const std::vector<GaitEvent> example = {{kL, kStrike, 1.00f}, {kR, kOff, 1.10f},    {kR, kStrike, 1.50f},
                                            {kL, kOff, 1.62f},    {kL, kStrike, 2.00f}, {kR, kOff, 2.10f},
                                            {kR, kStrike, 2.50f}};
    std::vector<GaitEvent> halfFrameOff = example;
    // The off now comes 0.005 s after the strike, half a frame at 0.01 s. That breaks the left
    // window; the right one starts at event 3 and stands.
    halfFrameOff[1].Time = 1.005f;
    std::vector<GaitEvent> doubleStrike = example;
    // The second right strike breaks the windows that start at 1.00 and 1.50. The one from 1.55
    // has the proper order, so the right stride starts there.
    doubleStrike.insert(doubleStrike.begin() + 3, {kR, kStrike, 1.55f});
    std::vector<GaitEvent> wrongFootOff = example;
    wrongFootOff[1].Side = kL;
    // At 0.5 s a frame the tolerance is 0.4 s: a gap of exactly that is not enough.
    const std::vector<GaitEvent> gapOfTolerance = {
        {kL, kStrike, 0.0f}, {kR, kOff, 0.4f}, {kR, kStrike, 1.4f}, {kL, kOff, 2.4f}, {kL, kStrike, 3.4f}};
    std::vector<GaitEvent> gapOverTolerance = gapOfTolerance;
    gapOverTolerance[1].Time = 0.41f;
    std::vector<GaitEvent> fromOff = Alternating(10, 1.0f, 0.25f);
    // Without its first strike the list opens with an off at 1.25. The search moves on to the
    // strike at 1.50, so the first stride found is a right one.
    fromOff.erase(fromOff.begin());
    // A window needs five events and starts on a strike. Four events therefore give no stride, and
    // thirteen give five, starting at events 1, 3, 5, 7 and 9.
    const struct {
        const char* name;
        std::vector<GaitEvent> events;
        float timeBetweenFrames;
        std::vector<std::string> strides;
    } cases[] = {
        {"worked example", example, 0.01f, {"L1@1.00", "R1@1.50"}},
        {"off half a frame after the strike", halfFrameOff, 0.01f, {"R1@1.50"}},
        {"two strikes of one foot in a row", doubleStrike, 0.01f, {"R1@1.55"}},
        {"off of the wrong foot", wrongFootOff, 0.01f, {"R1@1.50"}},
        {"four events", Alternating(4, 1.0f, 0.25f), 0.01f, {}},
        {"gap equal to the tolerance", gapOfTolerance, 0.5f, {}},
        {"gap over the tolerance", gapOverTolerance, 0.5f, {"L1@0.00"}},
        {"numbered per side",
         Alternating(13, 1.0f, 0.25f),
         0.01f,
         {"L1@1.00", "R1@1.50", "L2@2.00", "R2@2.50", "L3@3.00"}},
        {"starting on an off", fromOff, 0.01f, {"R1@1.50", "L1@2.00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c3d::FindValidStrides(List(c.events), c.timeBetweenFrames)), c.strides) << c.name;
}

TEST(StrideFinding, StrideEventsAreTheDistinctEventsInTimeOrder) {
    const auto all = Alternating(9, 1.0f, 0.25f);
    const auto strides = c3d::FindValidStrides(List(all), 0.01f);
    ASSERT_EQ(strides.Count(), 3);  // L1, R1, L2 overlap in all nine events
    // The three strides hold 15 events between them, but shared ones are listed once, which leaves
    // nine.
    const c3d::OneBased<GaitEvent> listed = c3d::ListStrideEvents(strides);
    ASSERT_EQ(listed.Count(), 9);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(listed(k).Side, all[k - 1].Side) << k;
        EXPECT_EQ(listed(k).Type, all[k - 1].Type) << k;
        EXPECT_EQ(listed(k).Time, all[k - 1].Time) << k;
    }
}

TEST(StrideFinding, FinishingSortsEachListBeforeLookingForStrides) {
    std::vector<GaitEvent> shuffled = Alternating(7, 1.0f, 0.25f);
    // After these swaps no five events in a row alternate properly, so strides can be found only
    // once the list is sorted.
    std::swap(shuffled[0], shuffled[6]);
    std::swap(shuffled[2], shuffled[3]);
    shuffled.push_back({kL, EventTypeCode::Other, 0.5f});
    // An event without a side goes to the non-sided list even when it is a strike.
    shuffled.push_back({SideCode::None, kStrike, 0.7f});
    shuffled.push_back({SideCode::None, EventTypeCode::Other, 0.2f});
    const c3d::TrialEvents e = c3d::FinishEvents(c3d::ListEvents(12, shuffled), 0.01f);
    // The total is the number handed in, 12, and not the ten events actually listed.
    EXPECT_EQ(e.TotalCount, 12);
    EXPECT_EQ(e.SidedStrikeOffCount, 7);
    EXPECT_EQ(e.SidedGeneralCount, 1);
    ASSERT_EQ(e.NonSidedCount, 2);
    EXPECT_EQ(e.NonSidedEvents(1).Time, 0.2f);
    EXPECT_EQ(Summary(e.ValidStrides), (std::vector<std::string>{"L1@1.00", "R1@1.50"}));
    EXPECT_EQ(e.ValidStrideCount, 2);
    // The two strides overlap in three events: 5 + 5 - 3 = 7.
    EXPECT_EQ(e.StrideEventCount, 7);
    EXPECT_EQ(e.StrideEvents.Count(), 7);
}

TEST(StrideFinding, EventTimesAreHeldInsideTheWalk) {
    // A time before the start becomes the start, and one after the end becomes the end: 9.0 in a
    // walk from 0.1 to 3.0 gives 3.0.
    const struct {
        float seconds, start, end, held;
    } cases[] = {{-1.0f, 0.0f, 3.0f, 0.0f},
                 {0.05f, 0.1f, 3.0f, 0.1f},
                 {9.0f, 0.1f, 3.0f, 3.0f},
                 {1.5f, 0.1f, 3.0f, 1.5f},
                 {-2.0f, 0.1f, 3.0f, 0.1f}};
    for (const auto& c : cases) EXPECT_EQ(c3d::HoldInsideWalk(c.seconds, c.start, c.end), c.held) << c.seconds;
}

TEST(StrideFinding, EventsHandedToATrialRetagItsFrames) {
    testsupport::OpenedTrial o(testsupport::LongWalk({}));
    ASSERT_EQ(o.code, c3d::kOpenOk);
    EXPECT_TRUE(o.trial.Trial().FrameEvents.Empty());
    o.trial.SetEvents(c3d::FinishEvents(c3d::ListEvents(5, Alternating(5, 1.0f, 0.25f)), 0.01f));
    const auto& tags = o.trial.Trial().FrameEvents;
    ASSERT_EQ(tags.Count(), 5);
    // At 100 frames a second, with frame 1 at time 0, the event at 1.25 s falls on frame 125 + 1 =
    // 126.
    const int frames[] = {101, 126, 151, 176, 201};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(tags(k).Frame, frames[k - 1]) << k;
        EXPECT_EQ(tags(k).EventSide, Alternating(5, 1.0f, 0.25f)[k - 1].Side) << k;
    }
    EXPECT_EQ(o.trial.GetPointSeriesWithEvents("LHEE")(126).EventType, kOff);
    // An empty set must also clear the old marks, or frame 126 would still show the foot off.
    o.trial.SetEvents({});
    EXPECT_TRUE(o.trial.Trial().FrameEvents.Empty());
    EXPECT_EQ(o.trial.GetPointSeriesWithEvents("LHEE")(126).EventType, EventTypeCode::Other);
}

}  // namespace
