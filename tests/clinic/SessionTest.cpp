/*
 * Checks how the trials of a session are combined. TableOf builds small stride tables from known
 * values, so a pooled table can be compared with the one made from all the strides directly. The
 * other test covers how the session's subject is chosen from the names in the trials or, failing
 * those, from the file names.
 */
#include "clinic/Session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace clinic {
namespace {

// A table of one row whose left side summarises the values as the stride table does.
std::vector<StrideTableRow> TableOf(const std::vector<double>& values, bool treadmill = false) {
    StrideTableRow row{"Stride length", "m", {}, treadmill, {}};
    SideSummary& s = row.Sides[0];
    s.N = static_cast<int>(values.size());
    double sum = 0, squares = 0;
    for (double v : values) sum += v;
    // An empty list leaves the mean unset; the loop below then has no values and does not
    // dereference it.
    if (!values.empty()) s.Mean = sum / s.N;
    for (double v : values) squares += (v - *s.Mean) * (v - *s.Mean);
    // The divisor is N - 1, so a single value has no deviation.
    if (values.size() > 1) s.Sd = std::sqrt(squares / (s.N - 1));
    return {row};
}

TEST(Session, APooledTableIsTheTableOfAllTheStrides) {
    const std::vector<std::vector<StrideTableRow>> trials = {TableOf({1.1, 1.2, 1.4}), TableOf({1.6}), TableOf({}),
                                                             TableOf({0.9, 1.3})};
    const SideSummary all = TableOf({1.1, 1.2, 1.4, 1.6, 0.9, 1.3})[0].Sides[0];
    const SideSummary pooled = PooledStrideTable(trials)[0].Sides[0];
    EXPECT_EQ(pooled.N, 6);
    // The trials must be weighted by their strides: the six values average 1.25, while the plain
    // average of the three trial means would be about 1.31.
    EXPECT_NEAR(*pooled.Mean, *all.Mean, 1e-12);
    EXPECT_NEAR(*pooled.Sd, *all.Sd, 1e-12);
    EXPECT_EQ(PooledStrideTable(trials)[0].Sides[1].N, 0);

    // A treadmill trial's lengths stay out, unless every trial is one; a row in another unit stays out.
    std::vector<std::vector<StrideTableRow>> mixed = {TableOf({1.0}), TableOf({2.0}, true), TableOf({3.0})};
    mixed[2][0].Unit = "mm";
    const StrideTableRow row = PooledStrideTable(mixed)[0];
    EXPECT_FALSE(row.Treadmill);
    // Only the 1.0 is left: the 2.0 comes from a treadmill and the 3.0 is in mm, not in the first
    // trial's m.
    EXPECT_EQ(row.Sides[0].N, 1);
    EXPECT_TRUE(PooledStrideTable(std::vector{TableOf({1.0}, true), TableOf({2.0}, true)})[0].Treadmill);
}

TEST(Session, TheSubjectIsTheTrialsNameElseTheirFileNamesStart) {
    // Blank names are passed over and spaces trimmed. Without names, the files' common start
    // serves, less its trailing digits: Walk01 and Walk02 share Walk0, which becomes Walk. For 01
    // and 02 nothing remains, so nothing counts as guessed. When names differ, the first is used
    // and the conflict lists them with their files.
    const struct {
        std::vector<std::string> names, files;
        std::string subject;
        bool guessed;
        std::string conflict;
    } cases[] = {
        {{"Walker01", "", " Walker01 "}, {"a.c3d", "b.c3d", "c.c3d"}, "Walker01", false, ""},
        {{"", ""}, {"JDoe_Walk01.c3d", "JDoe_Walk02.c3d"}, "JDoe_Walk", true, ""},
        {{"", ""}, {"01.c3d", "02.c3d"}, "", false, ""},
        {{"A", "B"}, {"a.c3d", "b.c3d"}, "A", false, "A (a.c3d), B (b.c3d)"},
    };
    for (const auto& c : cases) {
        const SessionSubject subject = SubjectOfSession(c.names, c.files);
        EXPECT_EQ(subject.Name, c.subject) << c.files[0];
        EXPECT_EQ(subject.FromFileNames, c.guessed) << c.files[0];
        EXPECT_EQ(subject.Conflict, c.conflict) << c.files[0];
    }
}

}  // namespace
}  // namespace clinic
