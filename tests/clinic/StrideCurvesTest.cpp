// The curves normal data and the Gait Profile Score take from a trial: the
// strides the pictures count for each label, and no others.
#include "clinic/StrideCurves.h"

#include <gtest/gtest.h>

#include "clinic/StrideRules.h"
#include "tests/gait/GaitFixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace clinic {
namespace {

std::vector<const GcdStrideCurve*> CurvesOf(const TrialCurves& curves, std::string_view label, int component) {
    std::vector<const GcdStrideCurve*> found;
    for (const GcdStrideCurve& c : curves.Curves)
        if (c.Label == label && c.Component == component) found.push_back(&c);
    return found;
}

TEST(StrideCurves, LeaveOutStridesWithMissingSamplesAndKineticsWithoutPlateContact) {
    samplegen::TrialOptions options;
    options.frames = 600;
    options.kneeGap = true;   // LKneeAngles missing inside one left stride
    options.onePlate = true;  // left kinetics in the left stances only, right kinetics never
    testsupport::OpenedCalcs t(samplegen::MakeWalkingTrial(options));
    const gait::StrideSet all = gait::StrideSet::AllValid(t.opened.trial);
    const int left = all.Total(c3d::SideCode::Left), right = all.Total(c3d::SideCode::Right);
    ASSERT_GE(left, 3);
    ASSERT_GE(right, 3);

    const TrialCurves curves = CountedStrideCurves(t.calcs);
    const struct {
        std::string_view label;
        int strides;
    } cases[] = {
        {"LKneeAngles", left - 1}, {"RKneeAngles", right}, {"LHipAngles", left},
        {"LKneeMoment", left},     {"RKneeMoment", 0},     {"RHipPower", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(static_cast<int>(CurvesOf(curves, c.label, 1).size()), c.strides);
        // The strides the pictures count for the label.
        const c3d::SideCode side = c.label[0] == 'L' ? c3d::SideCode::Left : c3d::SideCode::Right;
        EXPECT_EQ(CountedStrides(t.calcs, c.label).CountedOn(side), c.strides);
    }
    // The knee's curves are those of the complete strides, in stride order.
    const gait::StrideSet knee = CountedStrides(t.calcs, "LKneeAngles");
    const std::vector<const GcdStrideCurve*> kneeCurves = CurvesOf(curves, "LKneeAngles", 1);
    std::size_t next = 0;
    for (const gait::StrideChoice& stride : knee.All()) {
        if (stride.Side != c3d::SideCode::Left || !stride.Counts()) continue;
        ASSERT_LT(next, kneeCurves.size());
        EXPECT_EQ(kneeCurves[next++]->Curve[10], t.calcs.GetNormalizedCurve("LKneeAngles", stride.Index)(11).X);
    }
    // Every stride still gives some curve: the sides' counts are the trial's strides.
    EXPECT_EQ(curves.Left, left);
    EXPECT_EQ(curves.Right, right);
}

}  // namespace
}  // namespace clinic
