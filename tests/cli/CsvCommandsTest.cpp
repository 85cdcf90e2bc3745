// kelvane-cli csv: every table read back by a strict RFC 4180 parser and
// checked against the text report of the same file, within its digits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/reports/CsvTables.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::RunCli;
using Table = std::vector<std::vector<std::string>>;

// RFC 4180 with LF line ends: every record ends with LF, a quoted field
// doubles its quotes, an unquoted one holds no quote, CR or LF.
Table ParseCsv(const std::string& bytes) {
    // Each pass of the outer loop reads one field and the separator behind it. The bytes a,"b""c"
    // and a line end give one record of two fields, a and b"c. Empty input gives an empty table,
    // and a failure returns the records finished so far.
    Table table;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '"') {
            // Starts behind the opening quote and leaves i on the closing one. Commas and line
            // ends in between are plain content.
            for (++i;; ++i) {
                if (i >= bytes.size()) {
                    ADD_FAILURE() << "unclosed quote";
                    return table;
                }
                // This test has to come before the skip below: a quote followed by another is
                // content, any other quote closes the field, and so does one that is the very last
                // byte.
                if (bytes[i] == '"' && (i + 1 >= bytes.size() || bytes[i + 1] != '"')) break;
                // Steps over the first quote of a pair, so that the line below adds the second and
                // the field gets one quote for two.
                if (bytes[i] == '"') ++i;
                field += bytes[i];
            }
            ++i;
        } else {
            // May run zero times: between the commas of "a,,b" it adds nothing and an empty field
            // is stored.
            for (; i < bytes.size() && bytes[i] != ',' && bytes[i] != '\n'; ++i) {
                EXPECT_TRUE(bytes[i] != '"' && bytes[i] != '\r') << "stray character in a field at " << i;
                field += bytes[i];
            }
        }
        // Also guards the read of bytes[i] below. The unfinished record is dropped, not returned.
        if (i >= bytes.size()) {
            ADD_FAILURE() << "the last record has no line end";
            return table;
        }
        // Can fail only after a quoted field, because the loop for unquoted ones stops at a comma
        // or LF or at the end of the input.
        EXPECT_TRUE(bytes[i] == ',' || bytes[i] == '\n') << "text after a quoted field at " << i;
        record.push_back(std::move(field));
        // A moved-from string holds an unspecified value, so it is cleared before the next field
        // is added to it.
        field.clear();
        // The separator is consumed whichever it is, but only LF closes the record. After a comma
        // the next pass reads a field even if LF follows at once, so "a," and a line end give two
        // fields, the second empty.
        if (bytes[i++] == '\n') table.push_back(std::move(record)), record.clear();
    }
    return table;
}

// The numbers of a text report line, in order; words are skipped.
std::vector<double> Numbers(const std::string& line) {
    std::istringstream words(line);
    std::vector<double> numbers;
    for (std::string word; words >> word;) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The word counts only if strtod used all of it: "12.5" is taken, while "#1" and "[mm/s]"
        // are not. strtod also reads words such as "nan" and "inf" as numbers.
        if (end != word.c_str() && *end == '\0') numbers.push_back(value);
    }
    return numbers;
}

std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    // The text reports end their lines with CR LF and getline removes only the LF. A line without
    // CR is kept whole, as find then gives npos.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// The CSV value agrees with the report's text of the same value: within half
// of its last shown decimal, or of its seventh significant digit.
void ExpectWithinDigits(const std::string& field, double shown, int decimals, const std::string& where) {
    const double value = std::stod(field);
    // The two allowances are added. With 4 decimals and a value of 250 they are 0.00005 and
    // 0.000125, so a difference up to 0.000175 passes. A large decimals argument makes the first
    // vanish and leaves the relative one.
    EXPECT_LE(std::fabs(value - shown), 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 5e-7)
        << where << ": " << field << " vs " << shown;
}

struct TwoTrials {
    testsupport::TempDir dir;
    std::string first, second, refused;
    TwoTrials() {
        // Both trials get the same bytes, so their rows may differ in the file column alone. The
        // comma and quotes in the first name force that column to be quoted, the second name has
        // its extension in capitals, and the empty file is one the reader refuses.
        const std::string bytes = testsupport::ReadFileBytes(KELVANE_SAMPLES "/walk_sample.c3d");
        std::filesystem::create_directory(dir.Path() / "a");
        first = dir.Write("a/walk,\"1\".c3d", bytes);
        second = dir.Write("a/walk2.C3D", bytes);
        refused = dir.Write("a/empty.c3d", std::string());
    }
};

// Checks the table: header, one column count, file names; returns the rows
// of each file in order.
std::vector<Table> CheckTable(const testsupport::CliResult& r, const std::string& header,
                              const std::vector<std::string>& files) {
    const Table table = ParseCsv(r.out);
    std::vector<Table> rows(files.size());
    // The list has a slot for each file even now, so callers can index it and let their own row
    // counts fail.
    if (table.empty()) return rows;
    // Compared as raw bytes with the line end included, so the header constants have to end with
    // LF too.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), header);
    // Moves forward only, so files must be listed in the order the table has them. A file without
    // rows is passed over and keeps an empty slot; a row out of order, or of an unlisted file,
    // runs f to the end and is reported.
    std::size_t f = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].size(), table[0].size()) << "row " << i;
        while (f < files.size() && table[i][0] != files[f]) ++f;
        if (f == files.size()) {
            ADD_FAILURE() << "row " << i << " names " << table[i][0];
            break;
        }
        rows[f].push_back(table[i]);
    }
    return rows;
}

TEST(CliCsv, TablesReadBackAndAgreeWithTheTextReports) {
    TwoTrials t;
    const std::string folder = (t.dir.Path() / "a").string();
    // The comma of the first trial's name sorts before the '2' of the second's. The refused file
    // comes first and gives no rows, so the trials are rows[1] and rows[2].
    const std::vector<std::string> files = {t.refused, t.first, t.second};  // name order
    const std::string refusedError = t.refused + ": Not a valid C3D file.  The file key value was not found.\n";

    {
        // The label is typed in small letters on purpose, and three jobs must not disturb the
        // order of the files. The refused file sets the status, yet the rows of the two others are
        // still written.
        const auto r = RunCli({"csv", "points", folder, "--label", "ltoe", "-j", "3"});
        EXPECT_EQ(r.status, 12);
        EXPECT_EQ(r.err, refusedError);
        const auto rows = CheckTable(r, std::string(app::kCsvPointsHeader), files);
        const std::vector<std::string> text = Lines(RunCli({"points", t.first, "ltoe"}).out);
        ASSERT_EQ(rows[1].size(), 1000u);
        for (std::size_t i = 0; i < rows[1].size(); ++i) {
            // Two lines stand above the first data line of the text report. at() throws if the
            // report is shorter than the table, instead of reading past its end.
            const std::vector<double> shown = Numbers(text.at(i + 2));
            ASSERT_EQ(shown.size(), 5u) << text[i + 2];
            EXPECT_EQ(std::stoi(rows[1][i][1]), shown[0]);
            // The table has the file name in column 0, which the text lacks, so the number
            // shown[c] stands in column c + 1. The first of these four is printed with five
            // decimals, the others with four.
            for (int c = 1; c <= 4; ++c) ExpectWithinDigits(rows[1][i][c + 1], shown[c], c == 1 ? 5 : 4, "point");
        }
        // The trials are copies of each other, so their rows must be equal once the file name is
        // left off.
        for (std::size_t i = 0; i < rows[2].size(); ++i)
            EXPECT_EQ(std::vector(rows[2][i].begin() + 1, rows[2][i].end()),
                      std::vector(rows[1][i].begin() + 1, rows[1][i].end()));
    }
    {
        const auto r = RunCli({"csv", "analog", t.first, "--label", "FZ1"});
        EXPECT_EQ(r.status, 0);
        const auto rows = CheckTable(r, std::string(app::kCsvAnalogHeader), {t.first});
        const std::vector<std::string> text = Lines(RunCli({"analog", t.first, "FZ1"}).out);
        // Ten rows for each of the 1000 point rows above, so a table written at the point rate
        // would fail here.
        ASSERT_EQ(rows[0].size(), 10000u);
        for (std::size_t i = 0; i < rows[0].size(); ++i) {
            const std::vector<double> shown = Numbers(text.at(i + 2));
            ASSERT_EQ(shown.size(), 4u) << text[i + 2];
            EXPECT_EQ(std::stoi(rows[0][i][1]), shown[0]);
            EXPECT_EQ(std::stoi(rows[0][i][2]), shown[1]);
            ExpectWithinDigits(rows[0][i][3], shown[2], 5, "analog time");
            ExpectWithinDigits(rows[0][i][4], shown[3], 8, "analog value");
        }
    }
    {
        const auto r = RunCli({"csv", "measures", t.first});
        EXPECT_EQ(r.status, 0);
        const auto rows = CheckTable(r, app::CsvMeasuresHeader(), {t.first});
        EXPECT_NE(r.out.find(",Speed [mm/s],"), std::string::npos);
        const std::vector<std::string> text = Lines(RunCli({"measures", t.first}).out);
        ASSERT_GT(rows[0].size(), 1u);
        // A stride takes 14 lines: its heading, 12 measures and one line more; a single line ends
        // the report. Two strides make 29 lines, and the second heading is text[14].
        ASSERT_EQ(text.size(), 14 * rows[0].size() + 1);
        for (std::size_t s = 0; s < rows[0].size(); ++s) {
            // The heading is rebuilt from columns 1 and 2. The 12 measures follow from column 3
            // on, in the order of the text lines. Their decimals are not fixed, so 99 is passed,
            // which leaves only the relative tolerance.
            EXPECT_EQ(text[14 * s], rows[0][s][1] + " Side #" + rows[0][s][2]);
            for (std::size_t m = 0; m < 12; ++m)
                ExpectWithinDigits(rows[0][s][3 + m], Numbers(text[14 * s + 1 + m]).at(0), 99, text[14 * s + 1 + m]);
        }
    }
    {
        const auto r = RunCli({"csv", "normalized", t.first, "--label", "LKneeAngles"});
        EXPECT_EQ(r.status, 0);
        const auto rows = CheckTable(r, std::string(app::kCsvNormalizedHeader), {t.first});
        const std::vector<std::string> text = Lines(RunCli({"normalized", t.first, "LKneeAngles"}).out);
        ASSERT_EQ(rows[0].size() % 51, 0u);
        // 51 rows make one curve. In the text a curve takes 57 lines: 5 above the values, 51
        // values and one below; one last line ends the report.
        ASSERT_EQ(text.size(), rows[0].size() / 51 * 57 + 1);
        for (std::size_t i = 0; i < rows[0].size(); ++i) {
            // Row 52 of the table is the second value of the second curve: 52 / 51 * 57 + 5 + 52 %
            // 51 = 57 + 5 + 1, so its text is line index 63.
            const std::vector<double> shown = Numbers(text[i / 51 * 57 + 5 + i % 51]);
            ASSERT_EQ(shown.size(), 5u);
            // The table counts in steps of two where the text counts in ones: 25 in the text is 50
            // in the table. The second number of the text line, shown[1], is not compared.
            EXPECT_EQ(std::stoi(rows[0][i][3]), 2 * shown[0]);
            for (int c = 0; c < 3; ++c) ExpectWithinDigits(rows[0][i][4 + c], shown[2 + c], 4, "normalized");
        }
    }
    {
        const auto r = RunCli({"csv", "events", t.first});
        EXPECT_EQ(r.status, 0);
        const auto rows = CheckTable(r, std::string(app::kCsvEventsHeader), {t.first});
        // A line is taken when it is indented by four blanks and holds exactly one number, the
        // event's time. Headings and counts that do not fit both tests drop out.
        std::vector<std::string> listed;  // the event report's lines of the three lists
        for (const std::string& line : Lines(RunCli({"events", t.first}).out))
            if (line.rfind("    ", 0) == 0 && Numbers(line).size() == 1) listed.push_back(line);
        ASSERT_EQ(rows[0].size(), listed.size());
        std::size_t tagged = 0;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // Position 4 is the first place after the indent, so the line has to begin with
            // columns 1 and 2 of the row.
            EXPECT_EQ(listed[i].find(rows[0][i][1] + " " + rows[0][i][2]), 4u) << listed[i];
            ExpectWithinDigits(rows[0][i][3], Numbers(listed[i])[0], 5, listed[i]);
            // The frame a tagged event lies on: its time at 100 Hz, frames numbered from 1.
            if (rows[0][i][4].empty()) continue;
            ++tagged;
            // Rounded, not cut, because a decimal time multiplied by 100 can land just below the
            // whole number. A time of 2.5 s gives 250 + 1, frame 251.
            EXPECT_EQ(std::stoi(rows[0][i][4]), std::lround(std::stod(rows[0][i][3]) * 100) + 1) << listed[i];
        }
        // Rows without a frame are skipped above, so without this check a table with an empty
        // frame column would pass.
        EXPECT_GT(tagged, 4u);
    }
}

TEST(CliCsv, RefusalsAndUsage) {
    TwoTrials t;
    // For status 2 the err member is left empty and not compared; the loop looks for the usage
    // text instead.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"csv", "points", t.first, "--label", "nope"}, 3, t.first + ": point label not found\n"},
        {{"csv", "analog", t.first, t.second, "--label", "LTOE"}, 3, t.first + ": analog label not found\n"},
        {{"csv", "normalized", t.first, "--label", "nope"}, 3, t.first + ": point label not found\n"},
        {{"csv", "points", t.first}, 2, ""},
        {{"csv", "events", t.first, "--label", "LTOE"}, 2, ""},
        {{"csv", "tables", t.first}, 2, ""},
        {{"csv"}, 2, ""},
    };
    for (const auto& k : cases) {
        const auto r = RunCli(k.args);
        EXPECT_EQ(r.status, k.status) << k.args[1];
        if (k.status == 2) {
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("csv TABLE"), std::string::npos) << r.err;
        } else {
            // Only the start of stderr is compared, as a run may report more than one file: the
            // analog case names two trials.
            EXPECT_EQ(r.err.substr(0, k.err.size()), k.err);
        }
    }
}

}  // namespace
