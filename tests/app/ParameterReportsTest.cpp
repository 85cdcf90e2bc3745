// The parameter listings and PrintParamRecord.
#include <gtest/gtest.h>

#include "app/reports/ParameterReports.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::CrLfLines;

// SmallTrial with a group SHAPES whose parameters show every value kind.
struct ShapesTrial {
    // Declared before the trial, so it is made first and destroyed last: the folder object
    // outlives the trial that opened a file in it.
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    ShapesTrial() {
        c3dwriter::C3dWriter w = testsupport::SmallTrial();
        // The first dimension of a text parameter is the length of its strings. It is used up by
        // the text itself, so the listing shows six subscripts for text and seven for numbers.
        w.AddStrings("SHAPES", "NAMES", {"LHEE", "RHEE", "LTOE"}, 4);     // dimensions (4, 3)
        w.AddInts("SHAPES", "GRID", {1, 2, 3, 4, 5, 6, -7, -8}, {2, 4});  // stored (1,1) (2,1) (1,2) ...
        // The values sit on both sides of the switch to exponents: 0.0001 is written out while
        // 0.00001 becomes 1E-05, and 12345678 is rounded to seven digits. 100 and 1.5 get no
        // trailing zeros.
        w.AddReals("SHAPES", "REALS", {12345678.0f, 0.00001f, 0.0001f, 100.0f, 1.5f});
        // 200 does not fit a signed byte, so a listing that read bytes as signed would show -56.
        w.AddBytes("SHAPES", "BYTE", {200});
        // A type that is none of the four value kinds, without dimensions or data. The listing
        // gives its name and no value line.
        w.AddRaw("SHAPES", {"ODD", 3, {}, {}, "", false});
        // Text without dimensions is a single character, listed as one string.
        w.AddRaw("SHAPES", {"CHAR", -1, {}, {'x'}, "", false});
        EXPECT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", w.Build())), c3d::kOpenOk);
    }
};

// The last subscript runs fastest in the listing, while in the file the first one does. GRID's
// stored 1, 2, 3, 4 are (1,1), (2,1), (1,2), (2,2), so the listing takes the first row 1, 3, 5, -7
// before the second row 2, 4, 6, -8.
const std::string kShapesListing = CrLfLines({
    "SHAPES",
    "  NAMES",
    "    txt(1,1,1,1,1,1)              'LHEE'",
    "    txt(2,1,1,1,1,1)              'RHEE'",
    "    txt(3,1,1,1,1,1)              'LTOE'",
    "  GRID",
    "    int(1,1,1,1,1,1,1)            1",
    "    int(1,2,1,1,1,1,1)            3",
    "    int(1,3,1,1,1,1,1)            5",
    "    int(1,4,1,1,1,1,1)            -7",
    "    int(2,1,1,1,1,1,1)            2",
    "    int(2,2,1,1,1,1,1)            4",
    "    int(2,3,1,1,1,1,1)            6",
    "    int(2,4,1,1,1,1,1)            -8",
    "  REALS",
    "    sng(1,1,1,1,1,1,1)            1.234568E+07",
    "    sng(2,1,1,1,1,1,1)            1E-05",
    "    sng(3,1,1,1,1,1,1)            0.0001",
    "    sng(4,1,1,1,1,1,1)            100",
    "    sng(5,1,1,1,1,1,1)            1.5",
    "  BYTE",
    "    byt(1,1,1,1,1,1,1)            200",
    "  ODD",
    "  CHAR",
    "    txt(1,1,1,1,1,1)              'x'",
});

// Looks the group up and lists it in one step. A refused lookup writes nothing, so a wrong name
// gives an empty text here and not a message.
std::string MatchingGroup(const c3d::modKelvane& trial, std::string_view group) {
    text::StringSink out;
    app::WriteMatchingGroupAndAllParams(trial, app::LookUpGroup(trial, group), out);
    return out.Text();
}

TEST(ParameterReports, AGroupListsEveryValueOfItsParameters) {
    ShapesTrial t;
    // The name is matched without regard to case or outer blanks. The listing still shows the name
    // as stored, SHAPES.
    const app::GroupLookup lookup = app::LookUpGroup(t.trial, "  shapes ");
    EXPECT_EQ(lookup.Refusal, "");
    EXPECT_EQ(MatchingGroup(t.trial, "  shapes "), kShapesListing);
}

TEST(ParameterReports, AllGroupsAndAllParamsListEachGroupWithItsParameters) {
    ShapesTrial t;
    text::StringSink groups, all;
    app::WriteAllGroups(t.trial, groups);
    // One line for a group, in the order of the records, then three empty lines that close the
    // short listing.
    EXPECT_EQ(groups.Text(), CrLfLines({"POINT", "SHAPES", "", "", ""}));
    // The writer puts every group record before the first parameter.
    app::WriteAllGroupsAndAllParams(t.trial, all);
    // The long listing is the single listings joined in group order, with one empty line at the
    // end. Building the expected text from MatchingGroup keeps the two reports tied to each other.
    EXPECT_EQ(all.Text(), MatchingGroup(t.trial, "POINT") + kShapesListing + "\r\n");
}

TEST(ParameterReports, ARepeatedGroupRecordListsItsGroupOnceAtTheFirst) {
    c3dwriter::C3dWriter w = testsupport::SmallTrial();
    w.AddStrings("SHAPES", "NAMES", {"LHEE", "RHEE", "LTOE"}, 4);
    // Parameters are tied to their group by this number, so records sharing it compete for the
    // same parameters.
    const int8_t shapes = w.FindGroup("SHAPES")->number;
    // Copies of the record, one under another name: the group is its first record.
    for (const char* copy : {"SHAPES", "COPY", "SHAPES"}) w.AddGroup(copy).number = shapes;
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", w.Build())), c3d::kOpenOk);
    text::StringSink groups, all;
    app::WriteAllGroups(trial, groups);
    // Neither the repeated name nor COPY gets a line of its own.
    EXPECT_EQ(groups.Text(), CrLfLines({"POINT", "SHAPES", "", "", ""}));
    app::WriteAllGroupsAndAllParams(trial, all);
    // The parameters must not be repeated either: a listing that went through the group records
    // would show NAMES four times, once for the first record and once for each of the three
    // copies.
    EXPECT_EQ(all.Text(), MatchingGroup(trial, "POINT") + MatchingGroup(trial, "SHAPES") + "\r\n");
    EXPECT_EQ(MatchingGroup(trial, "SHAPES"),
              CrLfLines({"SHAPES", "  NAMES", "    txt(1,1,1,1,1,1)              'LHEE'",
                         "    txt(2,1,1,1,1,1)              'RHEE'", "    txt(3,1,1,1,1,1)              'LTOE'"}));
}

// A group that is found with a parameter that is not is no refusal. The lookup succeeds, and the
// report itself says "param not found" under the group's name. An empty parameter name is treated
// the same way.
TEST(ParameterReports, MatchingParam) {
    ShapesTrial t;
    const struct {
        const char* group;
        const char* param;
        std::string text;
    } cases[] = {
        {" Shapes", " byte ", CrLfLines({"SHAPES", "  BYTE", "    byt(1,1,1,1,1,1,1)            200"})},
        {"SHAPES", "", CrLfLines({"SHAPES", "", "param not found"})},
        {"SHAPES", "LABELS", CrLfLines({"SHAPES", "", "param not found"})},
    };
    for (const auto& c : cases) {
        const app::GroupLookup lookup = app::LookUpGroupAndParam(t.trial, c.group, c.param);
        EXPECT_EQ(lookup.Refusal, "") << c.param;
        text::StringSink out;
        app::WriteMatchingGroupAndMatchingParam(lookup, out);
        EXPECT_EQ(out.Text(), c.text) << c.param;
    }
}

TEST(ParameterReports, LookupsThatFailWriteNothing) {
    ShapesTrial t;
    // NAMES exists, but as a parameter, and the group lookup does not accept it.
    const app::GroupLookup group = app::LookUpGroup(t.trial, "NAMES");
    EXPECT_EQ(group.Refusal, "group not found");
    // SHAPE is the beginning of a group's name, which is not enough for a match. With no group to
    // search, the parameter counts as not found too, although SHAPES has a NAMES.
    const app::GroupLookup param = app::LookUpGroupAndParam(t.trial, "SHAPE", "NAMES");
    EXPECT_EQ(param.Refusal, "neither group nor param found");
    text::StringSink out;
    // Both writers take the refused lookups and must leave the sink untouched, so a caller has to
    // show the Refusal text itself.
    app::WriteMatchingGroupAndAllParams(t.trial, group, out);
    app::WriteMatchingGroupAndMatchingParam(param, out);
    EXPECT_EQ(out.Text(), "");
}

TEST(ParameterReports, PointLabels) {
    ShapesTrial t;
    text::StringSink out;
    app::WritePointLabels(t.trial, out);
    // The numbers count from 1 and are padded to three digits.
    EXPECT_EQ(out.Text(), CrLfLines({"001  LHEE", "002  RHEE", "003  LTOE"}));
}

TEST(ParameterReports, EveryPublicFileListsItsSection) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        // Files that do not open are passed over, as this test is about the listings of those that
        // do.
        if (trial.OpenC3dFile(path) != c3d::kOpenOk) continue;
        text::StringSink groups, all;
        app::WriteAllGroups(trial, groups);
        app::WriteAllGroupsAndAllParams(trial, all);
        // The long listing's group lines (those without a leading blank, its
        // closing empty line included) are the short listing, but for its
        // last two empty lines.
        std::string groupLines;
        // On an empty line the character at the start is the carriage return, not a blank, so the
        // closing line is kept. Parameter and value lines start with blanks and drop out.
        for (std::size_t at = 0, end; (end = all.Text().find("\r\n", at)) != std::string::npos; at = end + 2)
            if (all.Text()[at] != ' ') groupLines += all.Text().substr(at, end + 2 - at);
        // Guards against a comparison of nearly empty texts. The closing line alone is 2
        // characters, and one group with a three-letter name makes 3 + 2 + 2 = 7.
        EXPECT_GT(groupLines.size(), 6u) << path;
        EXPECT_EQ(groupLines + "\r\n\r\n", groups.Text()) << path;
    }
}

}  // namespace
