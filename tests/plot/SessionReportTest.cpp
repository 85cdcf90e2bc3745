// One report of a session's trials: each row averages the strides that count
// in all of them, the stride table pools them, each trial keeps its table.
#include "plot/SessionReport.h"

#include <gtest/gtest.h>

#include "clinic/StrideRules.h"
#include "plot/Painters.h"
#include "plot/RecordingCanvas.h"
#include "plot/Text.h"
#include "tests/gait/GaitFixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace {

const plot::NormalizedModel* RowOf(const plot::ReportModel& report, std::string_view title) {
    for (const plot::ReportPage& page : report.Pages)
        for (const plot::NormalizedModel& row : page.Rows)
            if (row.Title == title) return &row;
    return nullptr;
}

const plot::SideCurves* SideOf(const plot::NormalizedModel& row, c3d::SideCode side) {
    for (const plot::SideCurves& s : row.Sides)
        if (s.Side == side) return &s;
    return nullptr;
}

bool HasTextWith(const plot::RecordingCanvas& canvas, std::string_view part) {
    for (const plot::Drawn& d : canvas.Items())
        if (d.What == plot::Drawn::Kind::Text && d.Run.Chars.find(part) != std::string::npos) return true;
    return false;
}

struct Sums {
    int kneeCounted = 0, kneeTotal = 0, rightTotal = 0, rightWithoutPlate = 0, leftCadenceN = 0;
    double leftCadence = 0;
};

TEST(SessionReport, CountsEveryTrialsCountedStridesAndPoolsTheirTable) {
    samplegen::TrialOptions plain, gap, plate;
    plain.frames = 400;
    gap.frames = 600;
    gap.kneeGap = true;  // one left stride out of the knee
    plate.frames = 500;
    plate.onePlate = true;  // no right kinetics
    plate.control = 2;      // a subject of its own walk: other curves than the others'
    std::vector<plot::ReportModel> trials;
    Sums sums;
    const std::pair<const char*, samplegen::TrialOptions*> walks[] = {
        {"walk1.c3d", &plain}, {"walk2.c3d", &gap}, {"walk3.c3d", &plate}};
    for (const auto& [name, options] : walks) {
        testsupport::OpenedCalcs t(samplegen::MakeWalkingTrial(*options), name);
        trials.push_back(plot::BuildReport(t.calcs, t.opened.path));
        const gait::StrideSet knee = clinic::CountedStrides(t.calcs, "LKneeAngles");
        sums.kneeCounted += knee.CountedOn(c3d::SideCode::Left);
        sums.kneeTotal += knee.Total(c3d::SideCode::Left);
        sums.rightTotal += knee.Total(c3d::SideCode::Right);
        if (options == &plate) sums.rightWithoutPlate = knee.Total(c3d::SideCode::Right);
        const clinic::SideSummary& cadence = trials.back().StrideTable.front().Sides[0];
        sums.leftCadenceN += cadence.N;
        sums.leftCadence += cadence.N * *cadence.Mean;
    }
    ASSERT_EQ(sums.kneeCounted, sums.kneeTotal - 1);

    const plot::SessionReport session = plot::BuildSessionReport(trials);
    ASSERT_EQ(session.Refusal, "");
    EXPECT_TRUE(session.Notes.empty());
    const plot::ReportModel& report = session.Report;
    const plot::NormalizedModel* knee = RowOf(report, "Knee");
    const plot::NormalizedModel* moment = RowOf(report, "Knee moment");
    ASSERT_TRUE(knee && moment);
    const plot::SideCurves* left = SideOf(*knee, c3d::SideCode::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(static_cast<int>(left->Strides.size()), sums.kneeCounted);
    EXPECT_EQ(left->Total, sums.kneeTotal);
    EXPECT_EQ(left->MissingSamples, 1);
    const plot::SideCurves* rightMoment = SideOf(*moment, c3d::SideCode::Right);
    ASSERT_TRUE(rightMoment);
    EXPECT_EQ(rightMoment->NoPlateContact, sums.rightWithoutPlate);
    EXPECT_EQ(static_cast<int>(rightMoment->Strides.size()), sums.rightTotal - sums.rightWithoutPlate);
    // The mean is that of all the counted strides, whichever trial they come from.
    double mean = 0;
    for (const plot::CycleComponents& stride : left->Strides) mean += stride[0][25];
    EXPECT_NEAR(left->Components[0].Mean[25], mean / static_cast<double>(left->Strides.size()), 1e-4);
    // The pooled table counts every trial's strides; each trial keeps its own.
    EXPECT_EQ(report.StrideTable.front().Sides[0].N, sums.leftCadenceN);
    EXPECT_NEAR(*report.StrideTable.front().Sides[0].Mean, sums.leftCadence / sums.leftCadenceN, 1e-9);
    ASSERT_EQ(report.Trials.size(), 3u);
    EXPECT_EQ(report.Trials[1].FileName, "walk2.c3d");
    EXPECT_EQ(report.Subject, "Walker01");

    // The curve pages, then one page of the trials' tables; every heading names the trials.
    const int pages = plot::ReportPageCount(report);
    ASSERT_EQ(pages, static_cast<int>(report.Pages.size()) + 1);
    for (int page = 0; page < pages; ++page) {
        plot::RecordingCanvas canvas;
        plot::PaintReportPage(canvas, report, page);
        EXPECT_TRUE(HasTextWith(canvas, "Trials: walk1.c3d, walk2.c3d, walk3.c3d     Subject: Walker01")) << page;
        if (page + 1 != pages) continue;
        for (const char* name : {"walk1.c3d", "walk2.c3d", "walk3.c3d"}) EXPECT_EQ(canvas.Texts(name).size(), 1u);
    }
}

}  // namespace
