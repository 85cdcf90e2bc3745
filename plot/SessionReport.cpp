/*
 * Merges the reports of single trials into one. The subject is settled first, and a conflict ends
 * the work before any page is built. Then the report plan's pages and rows are walked in order: a
 * row is looked up by its titles in the trials, their strides are gathered side by side, and mean
 * and SD are worked out afresh from the pooled strides. The trials' own reports are left
 * unchanged.
 */
#include "plot/SessionReport.h"

#include <algorithm>

#include "clinic/ReportPlan.h"
#include "clinic/Session.h"

namespace plot {

namespace {

// The mean of two means of a and b values; nothing where neither has one.
std::optional<double> WeightedMean(std::optional<double> a, std::size_t na, std::optional<double> b, std::size_t nb) {
    // Weighting by strides gives the same mean as pooling them: 62 % over 3 strides and 58 % over
    // 1 give (186 + 58) / 4 = 61 %. Past these two tests both counts are above zero, so the
    // division is defined.
    if (!a || na == 0) return nb ? b : std::nullopt;
    if (!b || nb == 0) return a;
    return (*a * static_cast<double>(na) + *b * static_cast<double>(nb)) / static_cast<double>(na + nb);
}

void AddSide(std::vector<SideCurves>& sides, const SideCurves& side) {
    const auto same =
        std::find_if(sides.begin(), sides.end(), [&](const SideCurves& s) { return s.Side == side.Side; });
    if (same == sides.end()) {
        // Left before right, whichever trial has which.
        const auto after =
            std::find_if(sides.begin(), sides.end(), [&](const SideCurves& s) { return s.Side > side.Side; });
        sides.insert(after, side);
        return;
    }
    // Has to come before the strides are appended, since the sizes of the two lists are the
    // weights.
    same->FootOffPct = WeightedMean(same->FootOffPct, same->Strides.size(), side.FootOffPct, side.Strides.size());
    same->Strides.insert(same->Strides.end(), side.Strides.begin(), side.Strides.end());
    same->LeftOut.insert(same->LeftOut.end(), side.LeftOut.begin(), side.LeftOut.end());
    same->Total += side.Total;
    same->MissingSamples += side.MissingSamples;
    same->NoPlateContact += side.NoPlateContact;
}

// Run once all trials are added. SDs of single trials cannot simply be averaged, so each component
// is computed again from the strides, replacing the values copied with a side's first trial.
void AverageSides(NormalizedModel& row) {
    for (SideCurves& side : row.Sides)
        for (std::size_t c = 0; c < 3; ++c) {
            std::vector<CycleCurve> strides;
            for (const CycleComponents& stride : side.Strides) strides.push_back(stride[c]);
            side.Components[c] = clinic::MeanAndSdOf(strides);
        }
}

// The pointer leads into the trial's report and is null where the trial lacks the page or the row.
const NormalizedModel* FindRow(const ReportModel& trial, std::string_view page, std::string_view row) {
    for (const ReportPage& p : trial.Pages)
        if (p.Title == page)
            for (const NormalizedModel& r : p.Rows)
                if (r.Title == row) return &r;
    return nullptr;
}

// The trials' dates, each once, in the order of the trials.
std::string SessionDates(const std::vector<ReportModel>& trials) {
    std::vector<std::string> dates;
    for (const ReportModel& t : trials)
        if (!t.Date.empty() && std::find(dates.begin(), dates.end(), t.Date) == dates.end()) dates.push_back(t.Date);
    std::string text;
    for (const std::string& d : dates) text += (text.empty() ? "" : ", ") + d;
    return text;
}

}  // namespace

SessionReport BuildSessionReport(const std::vector<ReportModel>& trials) {
    SessionReport session;
    ReportModel& report = session.Report;
    std::vector<std::string> names, files;
    std::vector<std::vector<clinic::StrideTableRow>> tables;
    for (const ReportModel& t : trials) {
        names.push_back(t.Subject);
        files.push_back(t.FileName);
        tables.push_back(t.StrideTable);
        report.Trials.push_back({t.FileName, t.StrideTable});
    }
    const clinic::SessionSubject subject = clinic::SubjectOfSession(names, files);
    // The trials are already listed in the report by now, so a caller tells a refused session by
    // Refusal, not by an empty report.
    if (!subject.Conflict.empty()) {
        session.Refusal = "the trials name different subjects: " + subject.Conflict;
        return session;
    }
    report.Subject = subject.Name;
    report.SubjectGuessed = subject.FromFileNames;
    report.Date = SessionDates(trials);
    report.Clinical = !trials.empty() && trials.front().Clinical;
    report.StrideTable = clinic::PooledStrideTable(tables);

    for (const clinic::ReportPageSpec& spec : clinic::ReportPages()) {
        ReportPage page{std::string(spec.Title), {}};
        for (const clinic::ReportRowSpec& rowSpec : spec.Rows) {
            std::optional<NormalizedModel> merged;
            std::string firstFile;
            for (const ReportModel& t : trials) {
                const NormalizedModel* row = FindRow(t, spec.Title, rowSpec.Name);
                if (!row) continue;
                if (!merged) {
                    // The first trial that holds the row lends its title, unit, panels and band.
                    // Its sides are cleared because the loop below adds them like the other
                    // trials', and they would otherwise count twice.
                    merged = *row;
                    merged->Sides.clear();
                    firstFile = t.FileName;
                } else if (row->Unit != merged->Unit) {
                    session.Notes.push_back(t.FileName + ": " + std::string(rowSpec.Name) + " is in " + row->Unit +
                                            ", not in " + merged->Unit + " as in " + firstFile +
                                            ": the session's curves leave it out");
                    continue;
                }
                for (const SideCurves& side : row->Sides) AddSide(merged->Sides, side);
            }
            if (!merged) continue;
            AverageSides(*merged);
            page.Rows.push_back(std::move(*merged));
        }
        // The plan's first page is kept even without rows, because the painter puts the stride
        // table on page 0; later pages without rows are dropped.
        if (!page.Rows.empty() || report.Pages.empty()) report.Pages.push_back(std::move(page));
    }
    return session;
}

}  // namespace plot
