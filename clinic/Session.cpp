/*
 * Merges the trials of one session into one subject and one stride table. The subject comes from
 * the trials' own names, or failing that from what their file names share. The tables are merged
 * from each trial's n, mean and SD alone, without going back to the strides.
 */
#include "clinic/Session.h"

#include <cctype>
#include <cmath>

#include "text/Strings.h"

namespace clinic {

namespace {

// A dot in first place is part of the name, not the start of an ending.
std::string WithoutEnding(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// The start the names share, without the trial numbers and separators it ends in.
std::string CommonStart(std::span<const std::string> fileNames) {
    if (fileNames.empty()) return "";
    std::string start = WithoutEnding(fileNames.front());
    for (const std::string& name : fileNames.subspan(1)) {
        const std::string other = WithoutEnding(name);
        std::size_t same = 0;
        while (same < start.size() && same < other.size() && start[same] == other[same]) ++same;
        // The shared start can only shrink: walk01 and walk02 leave walk0, and the loop below then
        // strips the 0 to give walk.
        start.resize(same);
    }
    while (!start.empty() && (std::isdigit(static_cast<unsigned char>(start.back())) ||
                              std::string_view(" _-.").find(start.back()) != std::string_view::npos))
        start.pop_back();
    return start;
}

// The n, mean and SD of all the strides of the trials' summaries: the mean
// weighted by n; the squares within each trial ((n - 1) SD^2) and those of
// its mean about the pooled one (n (mean - pooled)^2).
SideSummary Pooled(const std::vector<SideSummary>& trials) {
    SideSummary all;
    double sum = 0;
    for (const SideSummary& t : trials) {
        all.N += t.N;
        sum += t.N * *t.Mean;
    }
    // Without strides there is no mean, and the division below would be by zero.
    if (all.N == 0) return all;
    all.Mean = sum / all.N;
    if (all.N < 2) return all;
    double squares = 0;
    for (const SideSummary& t : trials) {
        const double sd = t.Sd.value_or(0.0), apart = *t.Mean - *all.Mean;
        // Strides 1 and 3 (n 2, mean 2, squares 2) pooled with a single 5 give mean 3 and squares
        // 2 + 2 + 4 = 8, so the SD is the root of 8 / 2, which is 2.
        squares += (t.N - 1) * sd * sd + t.N * apart * apart;
    }
    all.Sd = std::sqrt(squares / (all.N - 1));
    return all;
}

}  // namespace

// names and fileNames run in parallel, one entry per trial.
SessionSubject SubjectOfSession(std::span<const std::string> names, std::span<const std::string> fileNames) {
    SessionSubject subject;
    std::string listed;
    bool differ = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = text::Trim(names[i]);
        if (name.empty()) continue;
        listed += (listed.empty() ? "" : ", ") + name + " (" + (i < fileNames.size() ? fileNames[i] : "") + ")";
        // Names are compared, after trimming, with the first one found, which stays the subject
        // even when there is a conflict.
        differ = differ || (!subject.Name.empty() && name != subject.Name);
        if (subject.Name.empty()) subject.Name = name;
    }
    if (differ) subject.Conflict = listed;
    if (!subject.Name.empty()) return subject;
    subject.Name = CommonStart(fileNames);
    if (subject.Name.size() < 2) subject.Name.clear();
    subject.FromFileNames = !subject.Name.empty();
    return subject;
}

std::vector<StrideTableRow> PooledStrideTable(std::span<const std::vector<StrideTableRow>> trials) {
    if (trials.empty()) return {};
    std::vector<StrideTableRow> pooled;
    // The first trial's table sets the rows and their order; others are matched by position, then
    // checked by name and unit.
    for (std::size_t r = 0; r < trials.front().size(); ++r) {
        StrideTableRow row = trials.front()[r];
        row.Stored = {};
        bool everyTreadmill = true;
        for (const std::vector<StrideTableRow>& table : trials)
            everyTreadmill = everyTreadmill && r < table.size() && table[r].Treadmill;
        row.Treadmill = everyTreadmill;
        std::array<std::vector<SideSummary>, 2> sides;
        for (const std::vector<StrideTableRow>& table : trials) {
            if (r >= table.size() || table[r].Name != row.Name || table[r].Unit != row.Unit) continue;
            // In a mixed session this drops the treadmill trials from the length and speed rows
            // only, since StrideTable sets the flag on no other rows.
            if (table[r].Treadmill && !everyTreadmill) continue;
            for (std::size_t side = 0; side < 2; ++side)
                if (table[r].Sides[side].N > 0 && table[r].Sides[side].Mean)
                    sides[side].push_back(table[r].Sides[side]);
        }
        // The entries collected above all have a mean, which Pooled reads without checking.
        for (std::size_t side = 0; side < 2; ++side) row.Sides[side] = Pooled(sides[side]);
        pooled.push_back(std::move(row));
    }
    return pooled;
}

}  // namespace clinic
