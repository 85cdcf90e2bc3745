// Events found from a generated walk, whose generator stores the events it
// walked: the force plate's within a frame, the markers' within the bound
// bench_events measures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "c3d/events/EventChoice.h"
#include "c3d/events/FoundEvents.h"
#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace {

using c3d::EventTypeCode;
using c3d::SideCode;

// The largest distance bench_events measures for the markers' events with
// the feet's mean in place of the pelvis, the offsets applied.
constexpr double kMarkerBoundFrames = 5;

struct Walk : testsupport::OpenedTrial {
    explicit Walk(const samplegen::TrialOptions& options = {}) : OpenedTrial(samplegen::MakeWalkingTrial(options)) {
        const auto& stored = trial.Trial().Events.SidedStrikeOffEvents;
        truth.assign(stored.begin(), stored.end());
    }
    std::vector<c3d::GaitEvent> truth;
    double Frames(float seconds) const {
        return static_cast<double>(seconds) / static_cast<double>(trial.Header().TimeBetweenFrames);
    }
    // The distance in frames from the event to the nearest true event of its foot and kind.
    double Miss(const c3d::GaitEvent& e) const {
        double best = HUGE_VAL;
        for (const c3d::GaitEvent& t : truth)
            if (t.Side == e.Side && t.Type == e.Type) best = std::min(best, std::fabs(Frames(t.Time - e.Time)));
        return best;
    }
};

c3d::EventChoice Found(std::vector<std::string> markers = {}) {
    c3d::EventChoice choice;
    choice.Method = c3d::EventMethod::Found;
    choice.Markers = std::move(markers);
    return choice;
}

TEST(FoundEvents, ThePlateGivesTheStrikeAndOffOfTheFootOnItWithinAFrame) {
    Walk walk;
    ASSERT_EQ(walk.code, c3d::kOpenOk);
    ASSERT_FALSE(walk.truth.empty());
    const auto markers = c3d::ChooseFootMarkers(walk.trial, {});
    ASSERT_TRUE(markers.has_value());
    const std::vector<c3d::FoundEvent> found = c3d::EventsFromPlates(walk.trial, markers, 20.0f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Event.Type, EventTypeCode::FootStrike);
    EXPECT_EQ(found[1].Event.Type, EventTypeCode::FootOff);
    for (const c3d::FoundEvent& f : found) {
        EXPECT_EQ(f.Event.Side, SideCode::Left);
        EXPECT_EQ(f.Source, "force plate 1");
        EXPECT_LE(walk.Miss(f.Event), 1.0) << f.Event.Time;
    }
    // A threshold above the body's weight sees no contact.
    EXPECT_TRUE(c3d::EventsFromPlates(walk.trial, markers, 5000.0f).empty());
}

TEST(FoundEvents, TheMarkersFindEveryStoredEventWithinTheBound) {
    Walk walk;
    const auto markers = c3d::ChooseFootMarkers(walk.trial, {});
    ASSERT_TRUE(markers.has_value());
    EXPECT_TRUE(markers->Pelvis.empty());  // the generated walk has no pelvis markers
    const std::vector<c3d::FoundEvent> found =
        c3d::EventsFromMarkers(walk.trial, *markers, c3d::MeasuredMarkerOffsets(false));
    for (const c3d::FoundEvent& f : found) EXPECT_LE(walk.Miss(f.Event), kMarkerBoundFrames) << f.Event.Time;
    // Every stored event away from the trial's ends (where no extremum can stand out) is found.
    const float end = walk.trial.Header().WalkEndTime;
    int inside = 0;
    for (const c3d::GaitEvent& t : walk.truth) {
        if (t.Time < 0.5f || t.Time > end - 0.5f) continue;
        ++inside;
        const bool matched = std::any_of(found.begin(), found.end(), [&](const c3d::FoundEvent& f) {
            return f.Event.Side == t.Side && f.Event.Type == t.Type &&
                   std::fabs(walk.Frames(f.Event.Time - t.Time)) <= kMarkerBoundFrames;
        });
        EXPECT_TRUE(matched) << t.Time;
    }
    EXPECT_GT(inside, 10);
}

TEST(FoundEvents, FoundEventsGiveStridesAndSayWhereTheyCameFrom) {
    Walk walk;
    const int stored = walk.trial.Trial().Events.ValidStrideCount;
    c3d::ApplyEventChoice(walk.trial, Found());
    const c3d::TrialState& state = walk.trial.Trial();
    EXPECT_GE(state.Events.ValidStrideCount, stored - 2);
    EXPECT_GT(state.Events.ValidStrideCount, 0);
    EXPECT_TRUE(state.Origin.Found);
    EXPECT_NE(state.Origin.Summary.find("markers and force plates"), std::string::npos) << state.Origin.Summary;
    int fromPlate = 0;
    for (const auto& e : state.Events.SidedStrikeOffEvents) fromPlate += state.Origin.SourceOf(e) == "force plate 1";
    EXPECT_EQ(fromPlate, 2);
    EXPECT_EQ(state.FrameEvents.Count(), state.Events.StrideEventCount);
}

TEST(FoundEvents, NamedMarkersAndTheirRefusals) {
    samplegen::TrialOptions options;
    options.points = 20;  // body markers M001 ... M004 ride with the walker
    Walk walk(options);
    c3d::ApplyEventChoice(walk.trial, Found({"LHEE", "RHEE", "LTOE", "RTOE", "M001"}));
    EXPECT_GT(walk.trial.Trial().Events.ValidStrideCount, 0);
    c3d::ApplyEventChoice(walk.trial, Found({"LHEE", "RHEE", "LTOE", "NOSUCH"}));
    EXPECT_EQ(walk.trial.Trial().Events.ValidStrideCount, 0);
    EXPECT_FALSE(walk.trial.Trial().Origin.Refusal.empty());

    const struct {
        const char* list;
        std::size_t names;
    } lists[] = {{"LHEE,RHEE,LTOE,RTOE", 4},
                 {" LHEE, RHEE ,LTOE,RTOE,SACR", 5},
                 {"LHEE,RHEE,LTOE", 0},
                 {"LHEE,,LTOE,RTOE", 0},
                 {"", 0}};
    for (const auto& l : lists) {
        const auto names = c3d::MarkerListNamed(l.list);
        EXPECT_EQ(names ? names->size() : 0u, l.names) << l.list;
    }
}

TEST(FoundEvents, ATrialWithoutFootMarkersOrPlatesSaysSo) {
    // LHEE, RHEE and LTOE: no right toe, no plate.
    testsupport::OpenedTrial o(testsupport::LongWalk(testsupport::WorkedExampleEvents()));
    c3d::ApplyEventChoice(o.trial, Found());
    EXPECT_EQ(o.trial.Trial().Events.ValidStrideCount, 0);
    EXPECT_EQ(o.trial.Trial().Events.TotalCount, 0);
    EXPECT_NE(o.trial.Trial().Origin.Refusal.find("no heel and toe markers"), std::string::npos);
}

TEST(FoundEvents, AStandingTrialHasNoEvents) {
    // Markers that do not move: no extremum stands out by half a foot.
    c3dwriter::C3dWriter w = testsupport::LongWalk({});
    w.pointCount = 4;
    w.points.clear();
    const float standing[4][3] = {{0, 90, 60}, {0, -90, 60}, {190, 105, 40}, {190, -105, 40}};
    for (int f = 0; f < w.frameCount; ++f)
        for (const auto& p : standing)
            for (float v : {p[0] + 0.5f * std::sin(0.3f * static_cast<float>(f)), p[1], p[2], 0.0f})
                w.points.push_back(v);
    w.RemoveParameter("POINT", "LABELS");
    w.RemoveParameter("POINT", "USED");
    w.AddInts("POINT", "USED", {4});
    w.AddStrings("POINT", "LABELS", {"LHEE", "RHEE", "LTOE", "RTOE"});
    testsupport::OpenedTrial o(w);
    ASSERT_EQ(o.code, c3d::kOpenOk);
    c3d::ApplyEventChoice(o.trial, Found());
    EXPECT_EQ(o.trial.Trial().Events.TotalCount, 0);
    EXPECT_FALSE(o.trial.Trial().Origin.Refusal.empty());
}

}  // namespace
