// The CSV tables of arbitrary bytes opened as a C3D file, under a file name
// the input chooses: every table must be UTF-8 that a strict reader takes,
// every row as many fields as its header, every number one that reads back.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/CsvTables.h"
#include "app/reports/DataReports.h"
#include "app/reports/GaitReports.h"
#include "gait/TrialSplines.h"
#include "tests/fuzz/FuzzOneInput.h"
#include "tests/fuzz/InputFile.h"

namespace fuzz {

namespace {

// Decodes the text as UTF-8 the long way, code point by code point.
bool WellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const unsigned lead = byte(0);
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (int k = 1; k < length; ++k) {
            if ((byte(static_cast<std::size_t>(k)) & 0xC0) != 0x80) return false;
            code = code << 6 | (byte(static_cast<std::size_t>(k)) & 0x3F);
        }
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// One record of RFC 4180 from the position on, its fields unquoted.
std::vector<std::string> ReadRecord(std::string_view table, std::size_t& at) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (;;) {
        Require(at < table.size(), "every record ends in a line end");
        const char c = table[at++];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (at < table.size() && table[at] == '"') {
                fields.back() += '"';
                ++at;
            } else {
                quoted = false;
                Require(at < table.size() && (table[at] == ',' || table[at] == '\n'), "a quote closes its field");
            }
        } else if (c == '"') {
            Require(fields.back().empty(), "a quote opens a field");
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            return fields;
        } else {
            Require(c != '\r', "line ends are LF");
            fields.back() += c;
        }
    }
}

bool ReadsBackAsNumber(const std::string& field) {
    if (field.empty()) return false;
    char* end = nullptr;
    std::strtof(field.c_str(), &end);
    return end == field.c_str() + field.size();
}

// textColumns: the columns that hold words (file, side, type); blankColumn: one that may be empty.
void CheckTable(std::string_view header, const std::string& rows, std::size_t textColumns, int blankColumn = -1) {
    const std::string table = std::string(header) + rows;
    Require(WellFormedUtf8(table), "a table is UTF-8");
    std::size_t at = 0;
    const std::size_t columns = ReadRecord(table, at).size();
    while (at < table.size()) {
        const std::vector<std::string> fields = ReadRecord(table, at);
        Require(fields.size() == columns, "every row has its header's fields");
        for (std::size_t c = textColumns; c < columns; ++c)
            Require(ReadsBackAsNumber(fields[c]) || (static_cast<int>(c) == blankColumn && fields[c].empty()),
                    "every number field reads back as a number");
    }
}

}  // namespace

void FuzzCsvTables(const uint8_t* data, std::size_t size) {
    // The name at the end, so that a C3D file given whole still opens.
    if (size == 0) return;
    const std::size_t nameLength = std::min<std::size_t>(data[size - 1] % 24, size - 1);
    const std::string name(reinterpret_cast<const char*>(data) + size - 1 - nameLength, nameLength);
    const InputFile file(data, size - 1 - nameLength);
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(InputFile::Path()) != c3d::kOpenOk) return;

    text::StringSink events;
    app::WriteCsvEventRows(name, trial, events);
    CheckTable(app::kCsvEventsHeader, events.Text(), 3, 4);
    const std::string point = trial.PointLabels().Count() > 0 ? trial.PointLabels()(1) : "";
    const std::string channel = trial.AnalogLabels().Count() > 0 ? trial.AnalogLabels()(1) : "";
    // The command line asks the same refusals first.
    if (app::PointDataRefusal(trial, point).empty()) {
        text::StringSink points;
        app::WriteCsvPointRows(name, trial, point, points);
        CheckTable(app::kCsvPointsHeader, points.Text(), 1);
    }
    if (app::AnalogDataRefusal(trial, channel).empty()) {
        text::StringSink analog;
        app::WriteCsvAnalogRows(name, trial, channel, analog);
        CheckTable(app::kCsvAnalogHeader, analog.Text(), 1);
    }
    if (!app::GcdFilesRefusal(trial).empty()) return;
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    text::StringSink measures;
    app::WriteCsvMeasureRows(name, calcs, measures);
    CheckTable(app::CsvMeasuresHeader(), measures.Text(), 2);
    if (app::NormalizedCurvesRefusal(trial, point).empty()) {
        text::StringSink normalized;
        app::WriteCsvNormalizedRows(name, calcs, point, normalized);
        CheckTable(app::kCsvNormalizedHeader, normalized.Text(), 2);
    }
}

}  // namespace fuzz
