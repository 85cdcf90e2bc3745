// Stride measures by capture software's definitions: they agree with what
// capture software stored in a real trial, and a trial that walks in place
// gives no lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "clinic/ClinicalMeasures.h"
#include "clinic/StrideTable.h"
#include "tests/gait/GaitFixtures.h"
#include "tests/support/SharedData.h"

namespace {

using testsupport::Xyz;

TEST(ClinicalMeasures, AgreeWithTheValuesCaptureSoftwareStoredInTheTrial) {
    std::string path;
    for (const std::string& file : testsupport::SharedDataFiles())
        if (std::filesystem::path(file).filename() == "omcs_exampleOverground.c3d") path = file;
    if (path.empty()) GTEST_SKIP() << "the public C3D files are not here (KELVANE_SHARED_DATA)";
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(path), c3d::kOpenOk);
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    const std::vector<clinic::ClinicalStride> strides =
        clinic::ClinicalStrides(calcs, gait::StrideSet::AllValid(trial));
    ASSERT_EQ(strides.size(), 1u);
    const clinic::ClinicalStride& s = strides[0];
    ASSERT_EQ(s.Stride.Side, c3d::SideCode::Right);
    // The lengths and the speed are optional values, and the table below dereferences them, so the
    // test has to stop here if one is absent.
    ASSERT_TRUE(s.StrideLength && s.StepLength && s.Speed);
    EXPECT_FALSE(s.Treadmill);
    // Events can differ by a frame, so the time between two frames, in seconds, is the allowance
    // for the times below.
    const double frame = 1.0 / trial.Header().PointFrameRate;
    const auto stored = [&](const char* name) {
        const auto value = clinic::AnalysisValue(trial, name, "Right");
        EXPECT_TRUE(value.has_value()) << name;
        // A missing value has already failed the expectation above. The NaN makes the comparison
        // fail as well, without dereferencing an empty optional.
        return value ? value->Value : std::nan("");
    };
    // The tolerances follow from 2 mm and one frame. Speed is length over time, so its error is
    // the 2 mm divided by the stride time. With a 1 s stride at 100 frames a second, one frame is
    // 0.01 s or 1 % of the stride. Cadence is 120 over the stride time, and a stride one frame
    // shorter gives 120 / 0.99 - 120, about 1.2 steps a minute.
    const struct {
        const char* name;
        double ours;
        double tolerance;
    } cases[] = {
        {"Stride Length", *s.StrideLength, 0.002},  // m: within 2 mm
        {"Step Length", *s.StepLength, 0.002},
        {"Walking Speed", *s.Speed, 0.002 / s.StrideTime},
        {"Stride Time", s.StrideTime, frame},  // s: within one frame
        {"Step Time", s.StepTime, frame},
        {"Single Support", s.SingleSupportTime, frame},
        {"Double Support", s.DoubleSupportTime, frame},
        {"Opposite Foot Off", s.OppositeFootOffPct, 100 * frame / s.StrideTime},  // %
        {"Opposite Foot Contact", s.OppositeFootContactPct, 100 * frame / s.StrideTime},
        {"Foot Off", s.FootOffPct, 100 * frame / s.StrideTime},
        {"Cadence", s.CadenceStepsPerMin, 120 / (s.StrideTime - frame) - 120 / s.StrideTime},  // steps/min
    };
    for (const auto& c : cases) EXPECT_NEAR(c.ours, stored(c.name), c.tolerance) << c.name;

    // The clinical table shows the stored values beside its own, in its units.
    const auto table = clinic::StrideTable(calcs, gait::StrideSet::AllValid(trial), true);
    for (const clinic::StrideTableRow& row : table) {
        if (row.Name != "Single support") continue;
        // Index 1 is the right side, the side of the trial's one stride; the left must have no
        // stored value.
        ASSERT_TRUE(row.Stored[1] && row.Sides[1].Mean);
        // The stored single support agreed with a time in seconds above, so the table has to
        // convert it to a percentage of the stride before showing it.
        EXPECT_EQ(row.Unit, "%");
        EXPECT_NEAR(*row.Stored[1], *row.Sides[1].Mean, 100 * frame / s.StrideTime);
        EXPECT_FALSE(row.Stored[0]);
    }
}

// Toes 0.6 m apart in phase, each sweeping back 1.2 m a second in stance and
// forward in swing; `speed` m/s moves the whole walk forward.
c3dwriter::C3dWriter Walk(double speed) {
    const auto toe = [speed](double lag) {
        return [=](double s) {
            const double phase = s - 0.2 - lag - std::floor(s - 0.2 - lag);  // one stride a second
            // The two pieces meet, so the toe never jumps: stance runs from 0.36 m to 0.36 - 1.2 *
            // 0.62 = -0.384 m, and swing regains those 0.744 m in the remaining 0.38 s. A change
            // to one number needs the others changed with it.
            const double inPlace = phase < 0.62 ? 0.36 - 1.2 * phase : -0.384 + 1.9579 * (phase - 0.62);
            // Positions are in millimetres, as the units set below say. The lag also picks the
            // side: the toe without lag walks at -100 mm, the other at 100 mm.
            return Xyz{static_cast<float>((inPlace + speed * s) * 1000.0), lag > 0 ? 100.0f : -100.0f, 0.0f};
        };
    };
    c3dwriter::C3dWriter w =
        testsupport::GaitTrial({{"LTOE", toe(0.0)}, {"RTOE", toe(0.5)}}, testsupport::AlternatingEvents(0.2, 1.0, 2));
    w.AddStrings("POINT", "UNITS", {"mm"});
    return w;
}

TEST(ClinicalMeasures, MarkersThatWalkInPlaceAreATreadmillTrialWithoutLengths) {
    // At 1.2 m/s the forward motion cancels the backward sweep, so a foot in stance stands still
    // as in overground walking. At 0 the walk stays in place.
    for (const double speed : {0.0, 1.2}) {
        testsupport::OpenedCalcs t(Walk(speed));
        const gait::StrideSet all = gait::StrideSet::AllValid(t.opened.trial);
        const std::vector<clinic::ClinicalStride> strides = clinic::ClinicalStrides(t.calcs, all);
        ASSERT_EQ(strides.size(), 3u);
        EXPECT_EQ(clinic::IsTreadmillTrial(strides), speed == 0.0) << speed;
        for (const clinic::ClinicalStride& s : strides) {
            EXPECT_EQ(s.StrideLength.has_value(), speed > 0) << speed;
            if (s.StrideLength) {
                // The in-place motion repeats with the stride and adds nothing, so the length is
                // the distance the whole walk advanced: 1.2 m for a stride of 1 s.
                EXPECT_NEAR(*s.StrideLength, speed * s.StrideTime, 0.01);
            }
        }
        for (const bool clinical : {false, true})
            for (const clinic::StrideTableRow& row : clinic::StrideTable(t.calcs, all, clinical)) {
                const bool length = row.Name == "Stride length" || row.Name == "Walking speed" ||
                                    row.Name == "Step length" || row.Name == "Step width";
                // The flag belongs to these four rows alone; the other rows must stay unmarked
                // even when the walk is in place.
                EXPECT_EQ(row.Treadmill, length && speed == 0.0) << row.Name << " " << speed;
            }
    }
}

}  // namespace
