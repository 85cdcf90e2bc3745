/*
 * Builds normal curves from control strides, writes them as CSV and reads such a table back.
 * Strides of both sides are pooled under the label without its side letter, then averaged per
 * component. Reading is strict: each curve must come as consecutive rows from 0 to 100 %, and the
 * first bad line stops the load with a message. Lookups drop the side letter in the same way, so
 * either side finds the pooled curve.
 */
#include "clinic/NormalData.h"

#include <charconv>

#include "text/CsvText.h"

namespace clinic {
namespace {

// The position in this string is the component number less one, for writing and reading alike.
constexpr std::string_view kComponentNames = "XYZ";

// The fields of one CSV line (quoted fields may hold commas and quotes).
std::vector<std::string> CsvFields(std::string_view line) {
    // Starts with one field, so a line without commas gives one and a trailing comma gives an
    // empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Must come before the plain quote test: inside quotes a doubled quote is one literal
        // quote, and the second is skipped so that it doesn't end the field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

template <typename Number>
bool ParseNumber(const std::string& field, Number& value) {
    const char* end = field.data() + field.size();
    const auto result = std::from_chars(field.data(), end, value);
    // The number must fill the whole field, so 12 passes while 12a, an empty field or an
    // overflowing value fails.
    return !field.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::string PooledLabel(std::string_view label) {
    // A label that is just L or R is kept, so the result is never emptied. LKneeAngles and
    // RKneeAngles both become KneeAngles.
    if (label.size() > 1 && (label.front() == 'L' || label.front() == 'R')) label.remove_prefix(1);
    return std::string(label);
}

void NormalDataBuilder::Add(std::string_view trial, std::string_view label, int component, const CycleCurve& curve) {
    Pool& pool = pools_[{PooledLabel(label), component}];
    pool.Strides.push_back(curve);
    pool.Trials.emplace(trial);
}

std::vector<NormCurve> NormalDataBuilder::Finish(int minStrides) const {
    std::vector<NormCurve> norms;
    for (const auto& [key, pool] : pools_) {
        const int strides = static_cast<int>(pool.Strides.size());
        // Curves with too few strides are left out without any notice to the caller.
        if (strides < minStrides) continue;
        norms.push_back(
            {key.first, key.second, MeanAndSdOf(pool.Strides), strides, static_cast<int>(pool.Trials.size())});
    }
    return norms;
}

std::string NormsCsv(const std::vector<NormCurve>& norms) {
    std::string csv(kNormsCsvHeader);
    for (const NormCurve& norm : norms) {
        for (std::size_t j = 0; j < norm.Curve.Mean.size(); ++j) {
            text::AppendCsvField(csv, norm.Label);
            csv += ',';
            csv += kComponentNames[static_cast<std::size_t>(norm.Component - 1)];
            csv += ',';
            // The 51 samples are 2 % apart, so sample 0 is 0 % and sample 50 is 100 %.
            text::AppendCsvWhole(csv, static_cast<int64_t>(2 * j));
            csv += ',';
            text::AppendCsvNumber(csv, norm.Curve.Mean[j]);
            csv += ',';
            text::AppendCsvNumber(csv, norm.Curve.Sd[j]);
            csv += ',';
            text::AppendCsvWhole(csv, norm.Strides);
            csv += ',';
            text::AppendCsvWhole(csv, norm.Trials);
            csv += text::kCsvLineEnd;
        }
    }
    return csv;
}

std::optional<NormalData> NormalData::FromCsv(std::string_view csv, std::string& error) {
    std::vector<NormCurve> curves;
    int lineNumber = 0;
    // Zero means that the next row opens a new curve.
    std::size_t next = 0;  // the sample the current curve expects
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (!csv.empty()) {
        const std::size_t end = csv.find('\n');
        std::string_view line = csv.substr(0, end);
        csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        if (lineNumber == 1) {
            // The line break was cut off above and is added again for the comparison; with the
            // carriage return gone too, both kinds of line ending pass.
            if (std::string(line) + '\n' != kNormsCsvHeader)
                return fail("not a normal-data table (its header is not \"" +
                            std::string(kNormsCsvHeader.substr(0, kNormsCsvHeader.size() - 1)) + "\")");
            continue;
        }
        // Blank lines are skipped even within a curve, but still counted, so messages give the
        // true line.
        if (line.empty()) continue;
        const std::vector<std::string> f = CsvFields(line);
        if (f.size() != 7) return fail("7 fields expected");
        const std::size_t component = f[1].size() == 1 ? kComponentNames.find(f[1][0]) : std::string_view::npos;
        if (component == std::string_view::npos) return fail("component X, Y or Z expected");
        int percent = 0, strides = 0, trials = 0;
        float mean = 0, sd = 0;
        if (!ParseNumber(f[2], percent) || !ParseNumber(f[3], mean) || !ParseNumber(f[4], sd) ||
            !ParseNumber(f[5], strides) || !ParseNumber(f[6], trials))
            return fail("a number expected");
        // The stride and trial counts are taken from the curve's first row; later rows need only
        // hold numbers there. The first data row always comes through here, so back() below has a
        // curve.
        if (next == 0) curves.push_back({f[0], static_cast<int>(component) + 1, {}, strides, trials});
        NormCurve& curve = curves.back();
        // After three rows of a curve, next is 3 and the row must say 6 for the same label and
        // component. A missing, repeated or swapped row therefore fails at once.
        if (f[0] != curve.Label || curve.Component != static_cast<int>(component) + 1 ||
            percent != static_cast<int>(2 * next))
            return fail("percent " + std::to_string(2 * next) + " of " + curve.Label + " " +
                        kComponentNames[static_cast<std::size_t>(curve.Component - 1)] + " expected");
        curve.Curve.Mean[next] = mean;
        curve.Curve.Sd[next] = sd;
        // Wraps from 50 to 0 after the 100 % row, which completes the curve.
        next = (next + 1) % curve.Curve.Mean.size();
    }
    if (lineNumber == 0) return fail("the table is empty");
    // Checked only at the end, because a curve broken off by another one already fails in the
    // loop.
    if (next != 0) return fail("the last curve ends before 100 %");
    return NormalData(std::move(curves));
}

const NormCurve* NormalData::Find(std::string_view label, int component) const {
    const std::string pooled = PooledLabel(label);
    // The first match wins if the table holds a curve twice. The pointer refers into this object
    // and must not outlive it.
    for (const NormCurve& curve : curves_)
        if (curve.Component == component && curve.Label == pooled) return &curve;
    return nullptr;
}

}  // namespace clinic
