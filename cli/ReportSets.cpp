/*
 * Builds gait report documents from several trials in two ways. WriteSessionReport opens the
 * trials one after another, gathers a model of each and, with norms, their stride curves, and
 * writes a single document at the end. WritePerTrialReports first settles which file each trial
 * writes, then gives RunBatch a function that opens, checks, draws and writes one trial. Both read
 * the norms before they open a trial, and neither writes a report from a trial found to have
 * changed while it was read.
 */
#include "cli/ReportSets.h"

#include <filesystem>
#include <map>
#include <optional>

#include "app/reports/DataReports.h"
#include "app/reports/PictureNames.h"
#include "app/reports/PlotRefusal.h"
#include "cli/FileBatch.h"
#include "cli/NormsCommands.h"
#include "clinic/StrideCurves.h"
#include "platform/Files.h"
#include "platform/Utf8Path.h"
#include "plot/NormalDataPlot.h"
#include "plot/PictureFile.h"
#include "plot/SessionReport.h"
#include "text/Strings.h"

namespace cli {

namespace {

constexpr plot::PixelSize kPageSize{1123, 794};  // the report draws A4 pages whatever the size
const plot::PlotRequest kReport{plot::PlotKind::Report, "", false};

// Empty norms stand for "none named", while nullopt means the named file could not be read;
// callers stop on nullopt alone.
std::optional<clinic::NormalData> NormsOf(const ReportChoices& choices, Io& io) {
    if (choices.Norms.empty()) return clinic::NormalData({});
    return ReadNormsFile(choices.Norms, io);
}

std::string FileNameOf(const std::string& path) { return platform::Utf8Text(platform::Utf8Path(path).filename()); }

// The report's file of a trial: below the folder, at the place the trial has
// below the folder named (or by its file name for a file named itself), ".pdf"
// for its ending.
std::string ReportPathFor(const std::string& folder, const ListedFile& file) {
    std::string below = file.inFolder ? file.shardKey : FileNameOf(file.path);
    // "walk01.C3D" becomes "walk01.pdf", but "walk01.dat" becomes "walk01.dat.pdf". The length
    // test keeps a file named just ".c3d" from losing its whole name.
    if (below.size() > 4 && text::NameKey(below.substr(below.size() - 4)) == ".C3D") below.resize(below.size() - 4);
    return platform::Utf8Text((platform::Utf8Path(folder) / platform::Utf8Path(below + ".pdf")).lexically_normal());
}

// The folders between the output folder and the report's file, made one by one.
bool MakeFoldersFor(const std::string& folder, const std::string& report) {
    const std::filesystem::path top = platform::Utf8Path(folder).lexically_normal();
    std::vector<std::filesystem::path> missing;
    // Climbs from the report's folder until it meets the output folder or one that exists. For
    // out/a/b/walk.pdf with neither folder there, missing holds out/a/b, then out/a.
    for (std::filesystem::path p = platform::Utf8Path(report).parent_path(); !p.empty() && p != top;
         p = p.parent_path()) {
        if (platform::EntryAt(platform::Utf8Text(p), true) == platform::Entry::Folder) break;
        missing.push_back(p);
        // A root is its own parent, so without this the climb would not end there.
        if (p == p.parent_path()) break;
    }
    // Walked backwards, since a folder can be made only once its parent exists: out/a, then
    // out/a/b.
    for (auto p = missing.rbegin(); p != missing.rend(); ++p)
        if (!platform::MakeFolder(platform::Utf8Text(*p))) return false;
    return true;
}

// title: the PDF's document title; "" for none.
bool WriteReport(const std::string& path, plot::PlotContent& content, const std::string& title,
                 const ReportChoices& choices, std::string& reason) {
    plot::PictureLayout layout = plot::LayoutFor(content, kPageSize);
    // Replaces only the pixel size; the rest of the layout stays as worked out for the page.
    if (choices.Pixels) layout.Pixels = *choices.Pixels;
    layout.Title = title;
    return plot::WritePlot(path, content, layout, std::nullopt, &reason);
}

// "Gait report - walk01.c3d, walk02.c3d", as a trial's own report is titled.
std::string SessionTitle(const std::vector<plot::ReportModel>& trials) {
    std::string names;
    for (const plot::ReportModel& t : trials) names += (names.empty() ? "" : ", ") + t.FileName;
    return "Gait report - " + names;
}

}  // namespace

int WriteSessionReport(const std::vector<std::string>& inputs, const std::string& output, const ReportChoices& choices,
                       Io& io) {
    const std::vector<ListedFile> files = ExpandInputs(inputs);
    int status = kExitOk;
    // Goes through the whole list before giving up, so one run tells every folder that could not
    // be listed.
    for (const ListedFile& file : files) {
        if (file.listingError.empty()) continue;
        ReportFileError(file.path, file.listingError, io);
        if (status == kExitOk) status = kExitOpenFailedBase + c3d::kOpenFileError;
    }
    // A session that lacks a folder's trials is not the session named.
    if (status != kExitOk) return status;
    const std::optional<clinic::NormalData> norms = NormsOf(choices, io);
    if (!norms) return kExitLookupFailed;

    std::vector<plot::ReportModel> trials;
    clinic::TrialCurves strides;
    std::vector<std::pair<std::string, std::string>> shortFiles;
    for (const ListedFile& file : files) {
        c3d::modKelvane trial;
        // A trial that cannot be opened ends the session with nothing written. A trial without
        // what the report needs is merely left out below: the others are still written, but the
        // status stays a failure.
        if (const int opened = OpenTrial(trial, file.path, io); opened != kExitOk) return opened;
        if (const std::string refusal = app::PlotRefusal(trial, kReport); !refusal.empty()) {
            ReportFileError(file.path, refusal + " The trial is left out of the session.", io);
            if (status == kExitOk) status = kExitLookupFailed;
            continue;
        }
        // calcs works on splines and splines on trial, so this order of declaration matters; only
        // the model and the curves are kept beyond this pass.
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        trials.push_back(plot::BuildReport(calcs, file.path, choices.Clinical));
        if (!choices.Norms.empty()) {
            clinic::TrialCurves curves = clinic::CountedStrideCurves(calcs);
            // The trials' strides are pooled for one comparison with the norms: a Left of 3 in one
            // trial and 4 in the next makes 7.
            strides.Curves.insert(strides.Curves.end(), curves.Curves.begin(), curves.Curves.end());
            strides.Left += curves.Left;
            strides.Right += curves.Right;
        }
        // Asked after the model and the curves are taken, so that a change during either is
        // noticed. One changed file gives up the whole session.
        if (trial.FileChanged()) {
            ReportFileError(file.path, c3d::OpenResultMessage(c3d::kOpenFileChanged), io);
            return kExitFileChanged;
        }
        if (const std::string missing = app::FramesMissingText(trial); !missing.empty())
            shortFiles.emplace_back(file.path, missing);
    }
    // Also the way out when the inputs held no files at all.
    if (trials.empty()) {
        ReportFileError(output, "not written: no trial has valid strides", io);
        return kExitLookupFailed;
    }
    plot::SessionReport session = plot::BuildSessionReport(trials);
    if (!session.Refusal.empty()) {
        ReportFileError(output, "not written: " + session.Refusal, io);
        return kExitLookupFailed;
    }
    for (const std::string& note : session.Notes) std::fprintf(io.err, "%s\n", note.c_str());
    plot::PlotContent content = std::move(session.Report);
    if (!choices.Norms.empty()) plot::AddNormalData(content, strides, *norms, FileNameOf(choices.Norms));
    std::string reason;
    if (!WriteReport(output, content, SessionTitle(trials), choices, reason)) {
        ReportFileError(output, "could not be written: " + reason, io);
        return kExitNotWritten;
    }
    for (const auto& [path, missing] : shortFiles) ReportFileError(path, missing, io);
    // A trial left out earlier outranks missing frames: with one of each, the status stays
    // kExitLookupFailed.
    if (status == kExitOk && !shortFiles.empty()) status = kExitFramesMissing;
    return status;
}

int WritePerTrialReports(Args args, Io& io) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {.norms = true, .output = true, .clinical = true}, options))
        return UsageError(io, options.problem);
    if (options.output.empty()) return UsageError(io, "--per-trial needs -o OUTDIR");
    const platform::Entry entry = platform::EntryAt(options.output, true);
    if (entry != platform::Entry::Missing && entry != platform::Entry::Folder)
        return UsageError(io, options.output + ": with --per-trial, -o names a folder");
    const ReportChoices choices{options.norms, options.clinical, std::nullopt};  // PDF pages only
    const std::optional<clinic::NormalData> norms = NormsOf(choices, io);
    if (!norms) return kExitLookupFailed;
    // Made only after the norms were read, so norms that cannot be read leave no empty folder
    // behind.
    if (entry == platform::Entry::Missing && !platform::MakeFolder(options.output)) {
        ReportFileError(options.output, "could not be made", io);
        return kExitNotWritten;
    }

    // Each trial's report file; a second trial whose report would take a name already taken
    // (in any letter case, as Windows compares names) is refused.
    const std::vector<ListedFile> files = BatchFiles(options);
    // reports and refused are keyed by trial path, takenBy by the report's name with letter case
    // folded. All three are complete before RunBatch starts and are only looked up after that, so
    // its calls can share them.
    std::map<std::string, std::string> reports, takenBy, refused;
    for (const ListedFile& file : files) {
        // A path listed twice keeps its first report instead of clashing with itself.
        if (!file.listingError.empty() || reports.count(file.path)) continue;
        const std::string report = ReportPathFor(options.output, file);
        // emplace leaves an existing entry alone, so the first trial keeps the name. If a/walk.c3d
        // and b/walk.c3d are both named as files, both want walk.pdf and the second is refused.
        const auto [taken, fresh] = takenBy.emplace(text::NameKey(report), file.path);
        if (fresh)
            reports[file.path] = report;
        else
            refused[file.path] = "its report would take the name " + report + " of " + taken->second + "'s";
    }
    return RunBatch(
        options, files, BatchOutput::Reports, io,
        [&](const std::string& path, text::ReportSink&, dialogs::MessageBoxService&) {
            if (const auto r = refused.find(path); r != refused.end()) return FileOutcome{kExitNotWritten, r->second};
            c3d::modKelvane trial;
            if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
            if (std::string refusal = app::PlotRefusal(trial, kReport); !refusal.empty())
                return FileOutcome{kExitLookupFailed, std::move(refusal)};
            plot::PlotContent content = plot::BuildPlot(trial, {plot::PlotKind::Report, "", choices.Clinical}, path);
            if (!choices.Norms.empty()) plot::AddNormalData(content, trial, *norms, FileNameOf(choices.Norms));
            // What changed while it was read is not written.
            if (trial.FileChanged()) return AfterReading(trial);
            const std::string& report = reports.at(path);
            // Stands if the folders fail, because the || then skips WriteReport, which otherwise
            // puts its own reason here.
            std::string reason = "the folder cannot be made";
            if (!MakeFoldersFor(options.output, report) ||
                !WriteReport(report, content, app::PlotTitle(kReport, path), choices, reason))
                return FileOutcome{kExitNotWritten, report + " could not be written: " + reason};
            return AfterReading(trial);
        });
}

}  // namespace cli
