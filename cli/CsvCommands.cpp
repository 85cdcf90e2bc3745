// csv TABLE: one CSV table over files and folders, the header row once, then
// the rows of every file in file order.
#include <string>

#include "app/reports/CsvTables.h"
#include "app/reports/DataReports.h"
#include "app/reports/GaitReports.h"
#include "cli/FileBatch.h"
#include "cli/NormsCommands.h"
#include "gait/TrialSplines.h"

namespace cli {

namespace {

// The rows of one opened file, or its refusal.
using TableRows = std::function<FileOutcome(const std::string& path, const c3d::modKelvane& trial,
                                            const std::string& label, text::ReportSink& out)>;

// Csv works from these entries alone, so a new table needs only a new entry in kTables. Header and
// rows are written separately and must agree on their columns.
struct CsvTable {
    std::string_view name;
    // Decides both whether the option parser is told of a label and whether Csv insists on one.
    bool needsLabel;
    bool readsFrames;  // the events table reads none
    std::string header;
    // Writes data rows only; the header has already gone out before the first file.
    TableRows rows;
    // The table a clinician reads, with --clinical; none where the table has no such form.
    std::string clinicalHeader = {};
    // Left empty it converts to false, which is how Csv knows not to offer --clinical.
    TableRows clinicalRows = {};
};

// The reason travels in the outcome and is not printed here; the status is the one for a failed
// lookup, 3.
FileOutcome Refused(std::string refusal) { return {kExitLookupFailed, std::move(refusal)}; }

// Strides first: a trial without them has no rows, and says so in the status.
// The clinical tables bridge samples that are not numbers, as the pictures do.
template <typename Write>
FileOutcome StrideRows(const c3d::modKelvane& trial, Write write,
                       gait::NonFiniteSamples nonFinite = gait::NonFiniteSamples::AsStored) {
    if (std::string refusal = app::GcdFilesRefusal(trial); !refusal.empty()) return Refused(std::move(refusal));
    // calcs is built on splines, so splines is declared first and destroyed last.
    gait::TrialSplines splines(trial, nonFinite);
    gait::clsGcdCalcs calcs(splines);
    write(calcs);
    // The status keeps its default, since the rows have been written; the note only accompanies
    // them.
    return {.note = app::NonFiniteSplineText(splines)};
}

// Each function that can refuse a file does so before its first write, so a refused file leaves no
// partial rows in the shared output. The order here is also the order of the names in the unknown
// table message.
const CsvTable kTables[] = {
    {"points", true, true, std::string(app::kCsvPointsHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string& label, text::ReportSink& out) {
         if (std::string refusal = app::PointDataRefusal(trial, label); !refusal.empty())
             return Refused(std::move(refusal));
         app::WriteCsvPointRows(path, trial, label, out);
         return FileOutcome{.note = app::NonFinitePointText(trial, label)};
     },
     std::string(app::kCsvClinicalPointsHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string& label, text::ReportSink& out) {
         // The same test as for the plain form: --clinical changes the columns, not which files
         // are accepted.
         if (std::string refusal = app::PointDataRefusal(trial, label); !refusal.empty())
             return Refused(std::move(refusal));
         app::WriteCsvClinicalPointRows(path, trial, label, out);
         return FileOutcome{.note = app::NonFinitePointText(trial, label)};
     }},
    {"analog", true, true, std::string(app::kCsvAnalogHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string& label, text::ReportSink& out) {
         if (std::string refusal = app::AnalogDataRefusal(trial, label); !refusal.empty())
             return Refused(std::move(refusal));
         app::WriteCsvAnalogRows(path, trial, label, out);
         return FileOutcome{.note = app::NonFiniteAnalogText(trial, label)};
     }},
    {"measures", false, true, app::CsvMeasuresHeader(),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string&, text::ReportSink& out) {
         // The label parameter has no name because this table takes none; the sink is reached
         // through the capture.
         return StrideRows(trial, [&](gait::clsGcdCalcs& calcs) { app::WriteCsvMeasureRows(path, calcs, out); });
     },
     app::CsvClinicalMeasuresHeader(),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string&, text::ReportSink& out) {
         FileOutcome outcome =
             StrideRows(trial, [&](gait::clsGcdCalcs& calcs) { app::WriteCsvClinicalMeasureRows(path, calcs, out); });
         // The clinical lengths take the toes at the strikes' frames, not their splines.
         if (outcome.status == kExitOk && outcome.note.empty()) outcome.note = app::NonFiniteMeasuresText(trial);
         return outcome;
     }},
    {"normalized", true, true, std::string(app::kCsvNormalizedHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string& label, text::ReportSink& out) {
         // The label is tested before StrideRows tests the strides, so a file that fails both is
         // refused for its label.
         if (std::string refusal = app::NormalizedCurvesRefusal(trial, label); !refusal.empty())
             return Refused(std::move(refusal));
         return StrideRows(trial,
                           [&](gait::clsGcdCalcs& calcs) { app::WriteCsvNormalizedRows(path, calcs, label, out); });
     },
     std::string(app::kCsvClinicalNormalizedHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string& label, text::ReportSink& out) {
         if (std::string refusal = app::NormalizedCurvesRefusal(trial, label); !refusal.empty())
             return Refused(std::move(refusal));
         // The one call that passes Bridged; the plain curves and both forms of the measures take
         // the samples AsStored.
         return StrideRows(
             trial, [&](gait::clsGcdCalcs& calcs) { app::WriteCsvClinicalNormalizedRows(path, calcs, label, out); },
             gait::NonFiniteSamples::Bridged);
     }},
    {"events", false, false, std::string(app::kCsvEventsHeader),
     [](const std::string& path, const c3d::modKelvane& trial, const std::string&, text::ReportSink& out) {
         // Nothing is refused here: the outcome keeps its defaults, with no note.
         app::WriteCsvEventRows(path, trial, out);
         return FileOutcome{};
     }},
};

// All arguments are checked before the header is written, so a usage error leaves stdout without a
// stray header row.
int Csv(Args args, Io& io) {
    if (args.empty()) return UsageError(io, "missing TABLE");
    // gps has its own function and no entry in kTables, which is why the message at the end adds
    // its name by hand.
    if (args[0] == "gps") return CsvGps(args.subspan(1), io);
    for (const CsvTable& table : kTables) {
        if (table.name != args[0]) continue;
        BatchOptions options;
        const bool offersClinical = static_cast<bool>(table.clinicalRows);
        // The parser learns what this table allows and leaves its complaint in options.problem,
        // which becomes the usage error's text.
        if (!ParseBatchArgs(args.subspan(1), {.label = table.needsLabel, .clinical = offersClinical}, options))
            return UsageError(io, options.problem);
        // Parsing alone does not prove a label was given; an empty one counts as missing.
        if (table.needsLabel && options.label.empty())
            return UsageError(io, "csv " + std::string(table.name) + " needs --label L");
        // With events from a rule other than the EVENT group, the table gets a header of its own.
        // The row function receives no such flag, only the trial.
        const bool sources = table.name == "events" && io.events.Method != c3d::EventMethod::EventGroup;
        // The first case cannot hide a clinical header, because the events table has no clinical
        // form. Both other arms are cast to views so that no header is copied into a temporary
        // that the view would outlive.
        const std::string_view header = sources            ? app::kCsvEventsSourceHeader
                                        : options.clinical ? std::string_view(table.clinicalHeader)
                                                           : std::string_view(table.header);
        const TableRows& rows = options.clinical ? table.clinicalRows : table.rows;
        // Written once for the whole batch, before any file is opened, so it is there even when
        // every file is refused.
        std::fwrite(header.data(), 1, header.size(), io.out);
        return RunBatch(options, BatchOutput::Reports, io,
                        [&](const std::string& path, text::ReportSink& out, dialogs::MessageBoxService&) {
                            // A new trial for each file, so no labels or events carry over from
                            // the one before.
                            c3d::modKelvane trial;
                            // A value here is the finished outcome of a failed open; it is handed
                            // back as it is and the file adds no rows.
                            if (auto failed = OpenForBatch(trial, path, io.events)) return *failed;
                            // Declared after the trial it refers to, so it is destroyed before it.
                            TrialCheckedSink checked(trial, out);
                            // The rows are written while the arguments are evaluated, so
                            // AfterReading starts with the reading done and the outcome known.
                            return AfterReading(trial, rows(path, trial, options.label, checked), table.readsFrames);
                        });
    }
    std::string names;
    // Built from the entries, so the message follows the table: points, analog, measures,
    // normalized, events, then gps.
    for (const CsvTable& table : kTables) names += (names.empty() ? "" : ", ") + std::string(table.name);
    return UsageError(io, "no table '" + args[0] + "' (" + names + ", gps)");
}

// Must stay above kCommands: objects in one source file are initialized in order of definition,
// and the command holds only a view of this string.
const std::string kCsvDetails =
    "  TABLE         points (file, frame, time, x, y, z), analog (file, frame, sample, time, value),\n"
    "                measures (file, side, stride, then each measure with its unit, e.g. Speed [mm/s]),\n"
    "                normalized (file, side, stride, percent, x, y, z), events (file, side, type, time, frame),\n" +
    std::string(kCsvGpsHelp) +
    "  FILE|FOLDER   a C3D file, or a folder: every .c3d file under it (any letter case, at any depth,\n"
    "                in name order; links to folders are not followed)\n"
    "  --label L     the point label (points, normalized) or analog label (analog), in any letter case\n"
    "  --clinical    points: file, label, frame, time, x, y, z with empty fields where a sample is not valid;\n"
    "                normalized: file, label, side, stride, valid, percent, x, y, z, each side's strides\n"
    "                with the side's label of the pair, valid 0 for a stride left out of the pictures' means;\n"
    "                measures: capture software's definitions, lengths in m (empty on a treadmill)\n" +
    std::string(kBatchOptionsHelp) +
    "The table: RFC 4180, comma separated, a header row, LF line ends, UTF-8, numbers with a period and in\n"
    "full single precision (the shortest text that reads back as the same value). A time is in seconds; an\n"
    "analog sample carries its frame's time and its number in the whole channel. A file refused (no such\n"
    "label, no valid strides) adds no rows and is named at the end.\n";

const Command kCommands[] = {
    {"csv", "TABLE [OPTIONS] FILE|FOLDER... [--label L] [--norms F]",
     "one CSV table of points, analog, measures, normalized, events or gps", kCsvDetails, Csv},
};

}  // namespace

// The span covers a static array, so it stays valid while AllCommands copies from it.
std::span<const Command> CsvCommands() { return kCommands; }

}  // namespace cli
