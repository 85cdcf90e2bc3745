// Pictures of events found from the trial say so beside their titles; those of stored events do not.
#include <gtest/gtest.h>

#include "c3d/events/EventChoice.h"
#include "gait/TrialSplines.h"
#include "plot/PlotModel.h"
#include "tests/support/Fixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace {

// One walking trial is opened once and goes through both event choices, the stored group first and
// the found events second. The second pass therefore also checks that a later choice replaces an
// earlier one in the same trial.
TEST(FoundEventsNote, PicturesOfFoundEventsSayWhereTheEventsCameFrom) {
    testsupport::OpenedTrial walk(samplegen::MakeWalkingTrial({}));
    ASSERT_EQ(walk.code, c3d::kOpenOk);
    const std::string note = " (events found from markers and force plates)";
    for (const bool found : {false, true}) {
        c3d::EventChoice choice;
        choice.Method = found ? c3d::EventMethod::Found : c3d::EventMethod::EventGroup;
        c3d::ApplyEventChoice(walk.trial, choice);
        // Splines and calcs are built inside the loop, after the choice is applied, so nothing
        // worked out under the previous pass's events can reach these titles.
        gait::TrialSplines splines(walk.trial);
        gait::clsGcdCalcs calcs(splines);
        const std::string expected = found ? note : "";
        EXPECT_EQ(plot::BuildTimeSeries(walk.trial, "LHEE").Title, "LHEE" + expected);
        EXPECT_EQ(plot::BuildNormalized(calcs, "LKneeAngles").Title, "LKneeAngles" + expected);
        EXPECT_EQ(plot::BuildReport(calcs, walk.path).FileName, "walk.c3d" + expected);
    }
}

}  // namespace
