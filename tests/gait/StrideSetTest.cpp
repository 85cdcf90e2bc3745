// Stride sets: which strides a report takes, and why the others are out.
#include <gtest/gtest.h>

#include "app/reports/CsvTables.h"
#include "app/reports/GaitReports.h"
#include "gait/StrideSet.h"
#include "tests/gait/GaitFixtures.h"

namespace {

using gait::StrideReason;
using L = c3d::SideCode;

// Keeps the order of the strides, so a comparison with a list of numbers checks their order as
// well as their membership.
std::vector<int> Indices(const std::vector<gait::StrideChoice>& strides) {
    std::vector<int> indices;
    for (const gait::StrideChoice& s : strides) indices.push_back(s.Index);
    return indices;
}

// Two left strides and one right stride.
testsupport::OpenedCalcs ThreeStrides() {
    return testsupport::OpenedCalcs(testsupport::GaitTrial({testsupport::StillPoint("LKneeAngles", {1, 2, 3})},
                                                           testsupport::AlternatingEvents(0.2, 1.0, 2)));
}

TEST(StrideSets, EveryValidStrideCountsUntilOneIsLeftOut) {
    testsupport::OpenedCalcs t = ThreeStrides();
    gait::StrideSet set = gait::StrideSet::AllValid(t.opened.trial);
    ASSERT_EQ(set.All().size(), 3u);
    EXPECT_EQ(Indices(set.Counted()), (std::vector<int>{1, 2, 3}));
    // Index counts from one, as the 1, 2, 3 above show, and goes unchanged into the lookup in the
    // trial's own list.
    const auto& valid = t.opened.trial.Trial().Events.ValidStrides;
    for (const gait::StrideChoice& s : set.All()) {
        EXPECT_EQ(s.Side, valid(static_cast<std::size_t>(s.Index)).Side);
        EXPECT_EQ(s.Number, valid(static_cast<std::size_t>(s.Index)).Number);
    }
    EXPECT_EQ(set.Total(L::Left), 2);
    EXPECT_EQ(set.Total(L::Right), 1);

    // With two left strides among three, at least one of the first two is left, so this finds a
    // left stride whichever side comes first.
    const int firstLeft = set.All()[0].Side == L::Left ? set.All()[0].Index : set.All()[1].Index;
    set.LeaveOut(firstLeft, StrideReason::MissingSamples);
    set.LeaveOut(firstLeft, StrideReason::NoPlateContact);  // the first reason stays
    set.LeaveOut(99, StrideReason::NoPlateContact);         // no such stride
    EXPECT_EQ(set.Counted().size(), 2u);
    // Leaving a stride out lowers the count of its side from 2 to 1 but not the total, and it is
    // filed under one reason only, here the missing samples.
    EXPECT_EQ(set.CountedOn(L::Left), 1);
    EXPECT_EQ(set.With(L::Left, StrideReason::MissingSamples), 1);
    EXPECT_EQ(set.With(L::Left, StrideReason::NoPlateContact), 0);
    EXPECT_EQ(set.CountedOn(L::Right), 1);
    EXPECT_EQ(set.Total(L::Left), 2);
    for (const gait::StrideChoice& s : set.Counted()) EXPECT_NE(s.Index, firstLeft);
}

TEST(StrideSets, ReportsAndTablesWalkOnlyTheCountedStrides) {
    testsupport::OpenedCalcs t = ThreeStrides();
    gait::StrideSet set = gait::StrideSet::AllValid(t.opened.trial);
    const auto run = [&](const gait::StrideSet& strides) {
        text::StringSink measures, normalized, csv;
        app::WriteStrideMeasures(t.calcs, strides, measures);
        app::WriteNormalizedCurves(t.calcs, strides, "LKneeAngles", normalized);
        app::WriteCsvNormalizedRows("walk.c3d", t.calcs, strides, "LKneeAngles", csv);
        return std::array<std::string, 3>{measures.Text(), normalized.Text(), csv.Text()};
    };
    const auto all = run(set);
    text::StringSink plain;
    app::WriteStrideMeasures(t.calcs, plain);
    EXPECT_EQ(plain.Text(), all[0]);  // without a set: every valid stride
    set.LeaveOut(2, StrideReason::MissingSamples);
    const auto some = run(set);
    // One stride of three is gone, so each text must shrink, yet keep roughly two thirds; the half
    // is a margin that catches an output dropping more than the one stride.
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_LT(some[r].size(), all[r].size()) << r;
        EXPECT_GT(some[r].size(), all[r].size() / 2) << r;
    }
    // Index 2 counts from one and All() from zero, so element 1 is the stride left out; its
    // heading must be in the full report and missing from the shorter one.
    const std::string heading = c3d::SideName(set.All()[1].Side) + " Side #" + std::to_string(set.All()[1].Number);
    EXPECT_NE(all[0].find(heading), std::string::npos);
    EXPECT_EQ(some[0].find(heading), std::string::npos);
}

}  // namespace
