// Parameter records: layout, value arrays, lookups and the chain's end.
#include <gtest/gtest.h>

#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"
#include "tests/support/TestFiles.h"

namespace {

using c3dwriter::C3dWriter;
using c3dwriter::Parameter;

// The constructor checks that opening worked, with a check that lets the test run on after a
// failure. Param returns the parameter half of a lookup by value; for a name that is not found,
// that record has GroupNumber 0.
struct Opened : testsupport::OpenedTrial {
    explicit Opened(const C3dWriter& w) : OpenedTrial(w) { EXPECT_EQ(code, c3d::kOpenOk); }
    c3d::ParamRecord Param(const char* group, const char* name) const { return trial.FindParameter(group, name).Param; }
};

TEST(ReadParamRecord, CharacterListKeepsStringLengthApart) {
    C3dWriter w = testsupport::SmallTrial();
    w.AddStrings("EXTRA", "NAMES", {" LHE", "RHEE", "LTOE"}, 4);
    Opened o(w);
    const c3d::ParamRecord r = o.Param("EXTRA", "NAMES");
    EXPECT_EQ(r.DataType, c3d::kTypeChar);
    EXPECT_EQ(r.StringLength, 4);
    // The string length is taken out of the dimensions, so 4 by 3 characters become three strings,
    // and the remaining places up to six are filled with 1.
    EXPECT_EQ(r.Dimensions, (std::vector<uint8_t>{3, 1, 1, 1, 1, 1}));
    ASSERT_EQ(r.CharValues.size(), 3u);
    EXPECT_EQ(*r.CharAt(1), "LHE");  // a leading blank is trimmed
    EXPECT_EQ(*r.CharAt(2), "RHEE");
    EXPECT_FALSE(r.CharAt(4));
    EXPECT_EQ(r.IntAt(1), nullptr);  // values are only of the record's own type
}

TEST(ReadParamRecord, ManyShortStringsShareOneBufferAndEachReadsTrimmed) {
    // Dimensions (1, 200, 60): 12,000 strings of one character, blank or not.
    std::vector<uint8_t> values(12000);
    // The strings at offsets 0, 3, 6 and so on are blank, the others a letter that follows from
    // the offset: offset 1 is 'b', which CharAt(2) must give.
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = k % 3 == 0 ? ' ' : static_cast<uint8_t>('a' + k % 26);
    C3dWriter w = testsupport::SmallTrial();
    w.AddRaw("EXTRA", {"MANY", -1, {1, 200, 60}, values, "", false});
    Opened o(w);
    const c3d::ParamRecord r = o.Param("EXTRA", "MANY");
    EXPECT_EQ(r.StringLength, 1);
    ASSERT_EQ(r.CharValues.size(), values.size());
    std::size_t k = 0;
    for (const std::string_view s : r.CharValues) {
        // A blank string is trimmed to nothing, so it reads as empty and not as one space.
        EXPECT_EQ(s, values[k] == ' ' ? "" : std::string(1, static_cast<char>(values[k]))) << k;
        ++k;
    }
    EXPECT_EQ(k, values.size());
    EXPECT_EQ(*r.CharAt(2), "b");
    // One index counts along the first dimension of 200. Index 201 is refused although 12,000
    // strings are held; it does not run on into the second column.
    EXPECT_FALSE(r.CharAt(201));  // past the first dimension
}

TEST(ReadParamRecord, NumericValuesFirstIndexFastest) {
    C3dWriter w = testsupport::SmallTrial();
    // The digits of a value name its place: 23 stands at first index 2, second index 3. The first
    // index varies fastest, so 11 and 21 come before 12.
    w.AddInts("EXTRA", "GRID", {11, 21, 12, 22, 13, 23}, {2, 3});
    w.AddBytes("EXTRA", "BYTE", {static_cast<uint8_t>(-5)});
    w.AddReals("EXTRA", "ONE", {1.5f});
    Opened o(w);
    const c3d::ParamRecord grid = o.Param("EXTRA", "GRID");
    EXPECT_EQ(grid.Dimensions, (std::vector<uint8_t>{2, 3, 1, 1, 1, 1, 1}));
    // The offset is (2 - 1) + (3 - 1) * 2 = 5, the last of the six values.
    EXPECT_EQ(grid.IntValues[grid.FlatIndex({2, 3, 1, 1, 1, 1, 1})], 23);
    EXPECT_EQ(grid.IntValues[grid.FlatIndex({1, 2, 1, 1, 1, 1, 1})], 12);
    // Index 3 exceeds the first dimension of 2. Without the range check it would give offset 2,
    // which belongs to (1, 2).
    EXPECT_EQ(grid.FlatIndex({3, 1, 1, 1, 1, 1, 1}), -1);
    // Bytes are read unsigned, so -5 comes back as 256 - 5 = 251.
    EXPECT_EQ(o.Param("EXTRA", "BYTE").ByteValues, (std::vector<uint8_t>{251}));
    const c3d::ParamRecord one = o.Param("EXTRA", "ONE");
    // A single value is stored with no dimensions at all, and still counts as one value.
    EXPECT_EQ(one.DimensionCount, 0);
    EXPECT_EQ(one.RealValues, (std::vector<float>{1.5f}));
}

TEST(ReadParamRecord, RecordsWithoutReadableValues) {
    C3dWriter w = testsupport::SmallTrial();
    // A dimension of 0 leaves no strings. The type then reads as 0 although -1 was written, but
    // the description is still found.
    w.AddRaw("EXTRA", Parameter{"EMPTY", -1, {4, 0}, {}, "no labels", false});
    // Type 3 is not a known value type. The number is kept, and the description is read straight
    // after the dimensions.
    w.AddRaw("EXTRA", Parameter{"ODDTYPE", 3, {2}, {}, "after dims", false});
    // Nine dimensions are more than the seven a record keeps. The count stays 9, no values are
    // read, and the description is found only if all nine dimension bytes are passed over.
    w.AddRaw("EXTRA", Parameter{"DEEP", 4, {1, 1, 1, 1, 1, 1, 1, 2, 3}, {}, "nine", false});
    // This claims 255 * 255 * 255 = 16,581,375 values of 4 bytes, far more than the file holds.
    w.AddRaw("EXTRA", Parameter{"HUGE", 4, {255, 255, 255}, {}, "", false});
    w.AddReals("EXTRA", "AFTER", {2.0f});
    Opened o(w);
    const c3d::ParamRecord empty = o.Param("EXTRA", "EMPTY");
    EXPECT_EQ(empty.DataType, 0);
    EXPECT_TRUE(empty.CharValues.empty());
    EXPECT_EQ(empty.Description, "no labels");
    const c3d::ParamRecord odd = o.Param("EXTRA", "ODDTYPE");
    EXPECT_EQ(odd.DataType, 3);
    EXPECT_EQ(odd.Description, "after dims");
    const c3d::ParamRecord deep = o.Param("EXTRA", "DEEP");
    EXPECT_EQ(deep.DimensionCount, 9);
    EXPECT_EQ(deep.Dimensions.size(), 7u);
    EXPECT_TRUE(deep.RealValues.empty());
    EXPECT_EQ(deep.Description, "nine");
    // Values claimed beyond the end of the file are not there; the chain goes on.
    const c3d::ParamRecord huge = o.Param("EXTRA", "HUGE");
    EXPECT_EQ(huge.DataType, 0);
    EXPECT_TRUE(huge.RealValues.empty());
    EXPECT_EQ(huge.Description, "");
    // Reaching this record shows that the link to the next record does not depend on the size HUGE
    // claims.
    EXPECT_EQ(*o.Param("EXTRA", "AFTER").RealAt(1), 2.0f);
}

TEST(ReadParamRecord, LockedNamesAndTheLastRecord) {
    C3dWriter w = testsupport::SmallTrial();
    w.AddReals("LAST", "ONE", {1.0f}).locked = true;
    c3dwriter::Layout layout;
    testsupport::TempDir dir;
    c3d::modKelvane trial;
    ASSERT_EQ(trial.OpenC3dFile(dir.Write("t.c3d", w.Build(&layout))), c3d::kOpenOk);
    int records = 0;
    c3d::ParamRecord last;
    // NextPosition leads from record to record and is 0 on the last one, so `last` still holds the
    // final record when the loop ends.
    for (int32_t at = trial.Header().SeekPtrForFirstC3dParam; at != 0; ++records) {
        last = trial.ReadParamRecord(at);
        at = last.NextPosition;
    }
    EXPECT_EQ(records, 2 + 6);  // groups POINT, LAST; parameters USED SCALE RATE FRAMES LABELS, ONE
    EXPECT_EQ(last.Name, "ONE");
    EXPECT_TRUE(last.Locked);
    EXPECT_EQ(last.NameLength, 3);
    EXPECT_EQ(last.Kind, c3d::kKindParameter);
    EXPECT_EQ(last.NextPosition, 0);
    // A record with ID 0 is the empty record.
    const c3d::ParamRecord end = trial.ReadParamRecord(static_cast<int32_t>(layout.dataOffset) + 1);
    // The position is the layout's offset plus 1. The first point value there is 0, so the bytes
    // read as a record are zeros.
    EXPECT_EQ(end.Kind, c3d::kKindNone);
    EXPECT_EQ(end.GroupNumber, 0);
}

TEST(FindParameter, MatchesTrimmedUpperCaseNamesWithinTheGroup) {
    C3dWriter w = testsupport::SmallTrial();
    // LABELS2 begins with LABELS but sits in another group, so a match by prefix or across groups
    // would show up below.
    w.AddReals("OTHER", "LABELS2", {1.0f});
    Opened o(w);
    const auto found = o.trial.FindParameter("point", "  labels ");
    ASSERT_TRUE(found.Found());
    EXPECT_EQ(found.Group.Name, "POINT");
    EXPECT_EQ(found.Param.Name, "LABELS");
    EXPECT_EQ(found.Group.GroupNumber, found.Param.GroupNumber);
    // A name of another group is not found; a missing group leaves both empty.
    const auto other = o.trial.FindParameter("POINT", "LABELS2");
    // The two halves are reported separately: the group is filled in even though the parameter is
    // missing from it.
    EXPECT_NE(other.Group.GroupNumber, 0);
    EXPECT_EQ(other.Param.GroupNumber, 0);
    const auto none = o.trial.FindParameter("NOGROUP", "LABELS");
    EXPECT_EQ(none.Group.GroupNumber, 0);
    EXPECT_EQ(none.Param.GroupNumber, 0);
}

TEST(FindParameter, PublicFilesWalkToTheEnd) {
    KELVANE_NEEDS_SHARED_DATA();
    // Each file's chain ends, whatever its block count or offsets say.
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        if (trial.OpenC3dFile(path) != c3d::kOpenOk) continue;
        int records = 0;
        for (int32_t at = trial.Header().SeekPtrForFirstC3dParam; at != 0; ++records) {
            const c3d::ParamRecord r = trial.ReadParamRecord(at);
            // An empty record also ends the chain. Leaving the loop here skips the increment, so
            // that record is not counted.
            if (r.GroupNumber == 0) break;
            // A link must lead forward, or the walk could circle for ever. On the last record
            // NextPosition is 0, and at + 1 stands in for it so that the check passes.
            ASSERT_GT(r.NextPosition == 0 ? at + 1 : r.NextPosition, at) << path;
            at = r.NextPosition;
        }
        EXPECT_GT(records, 3) << path;
        EXPECT_TRUE(trial.FindParameter("POINT", "LABELS").Found()) << path;
    }
}

}  // namespace
