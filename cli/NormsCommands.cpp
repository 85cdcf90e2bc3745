/*
 * Builds a normal-data table from many trials and scores trials against such a table. Both ways
 * begin with ReadStrideCurves, which turns a C3D or GCD file into stride curves inside a batch
 * job. Norms collects the curves of the jobs in a shared map under a lock and builds and writes
 * the table after the run, while RunScores reads the finished table first and lets each job write
 * its own score. The table and csv forms of the score share RunScores and differ in the header and
 * writer passed to it.
 */
#include "cli/NormsCommands.h"

#include <map>
#include <mutex>
#include <set>

#include "app/reports/GaitReports.h"
#include "app/reports/NormalDataFile.h"
#include "cli/FileBatch.h"
#include "clinic/StrideCurves.h"
#include "platform/AtomicFile.h"
#include "platform/FileView.h"
#include "text/CsvText.h"
#include "text/NumberText.h"
#include "text/Strings.h"

namespace cli {

namespace {

bool IsGcdFile(const std::string& path) {
    // The length test guards the subtraction: for a 3-letter path, size() - 4 would wrap round and
    // substr would throw.
    return path.size() >= 4 && text::Upper(path.substr(path.size() - 4)) == ".GCD";
}

// The counted strides' curves of a C3D trial or the one stride of a GCD file.
FileOutcome ReadStrideCurves(const std::string& path, const c3d::EventChoice& events, clinic::TrialCurves& curves) {
    // curves is to be used with an outcome of kExitOk; on other outcomes it may be filled already,
    // as when the file changed or the trial ends early.
    if (IsGcdFile(path)) {
        platform::FileView view;
        if (!view.Open(path)) return {kExitLookupFailed, "cannot be read"};
        curves = clinic::GcdStrideCurves(view.ReadText(1, static_cast<std::size_t>(view.Size())));
        // Asked after the text is read and before the strides are counted, so that a file cut
        // short by a rewrite is reported as changed, not as empty.
        if (view.Changed()) return {kExitFileChanged, c3d::OpenResultMessage(c3d::kOpenFileChanged)};
        if (curves.Strides() == 0) return {kExitLookupFailed, "holds no stride curves"};
        return {};
    }
    c3d::modKelvane trial;
    if (auto failed = OpenForBatch(trial, path, events)) return *failed;
    if (std::string refusal = app::GcdFilesRefusal(trial); !refusal.empty())
        return {kExitLookupFailed, std::move(refusal)};
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    curves = clinic::CountedStrideCurves(calcs);
    // The default arguments say that frames were read, so a file that ends early is refused and
    // its curves stay out of norms and scores.
    return AfterReading(trial);
}

// NORMS.csv gives NORMS.trials.csv beside it.
std::string TrialsFileName(const std::string& normsFile) {
    // The ending is matched in lower case: N.CSV gives N.CSV.trials.csv, and a name that is just
    // .csv is kept whole.
    const bool csv = normsFile.size() > 4 && normsFile.ends_with(".csv");
    return (csv ? normsFile.substr(0, normsFile.size() - 4) : normsFile) + ".trials.csv";
}

bool WriteWhole(const std::string& path, const std::string& bytes, Io& io) {
    std::string reason;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (platform::WriteFileAtomically(path, std::span(data, bytes.size()), true, &reason)) return true;
    ReportFileError(path, "could not be written: " + reason, io);
    return false;
}

int Norms(Args args, Io& io) {
    BatchOptions options;
    options.gcdFiles = true;
    if (!ParseBatchArgs(args, {.output = true}, options)) return UsageError(io, options.problem);
    if (options.output.empty()) return UsageError(io, "norms needs -o NORMS.csv");
    std::mutex mutex;
    std::map<std::string, clinic::TrialCurves> read;  // by file: the same order whatever -j
    const int status = RunBatch(options, BatchOutput::Reports, io,
                                [&](const std::string& path, text::ReportSink&, dialogs::MessageBoxService&) {
                                    clinic::TrialCurves curves;
                                    FileOutcome outcome = ReadStrideCurves(path, io.events, curves);
                                    if (outcome.status != kExitOk) return outcome;
                                    // Locked after the slow reading, so workers wait for each
                                    // other just while storing. A path listed twice overwrites its
                                    // own entry and counts once.
                                    const std::lock_guard lock(mutex);
                                    read[path] = std::move(curves);
                                    return outcome;
                                });
    // A Cancel writes nothing. Other failures go on: the table is made from the files that were
    // read, and the failing status is returned at the end.
    if (status == kExitCancelled) return status;
    // The GCD files of a trial also read as a C3D file are its strides a second time.
    std::set<std::string> c3dTrials;
    // read holds successes alone, so a C3D file that failed does not shut out the GCD files of its
    // trial.
    for (const auto& entry : read)
        if (!IsGcdFile(entry.first)) c3dTrials.insert(clinic::TrialOfFile(entry.first));
    clinic::NormalDataBuilder builder;
    std::string trials = "file,strides\n";
    for (const auto& [path, curves] : read) {
        const std::string trial = clinic::TrialOfFile(path);
        if (IsGcdFile(path) && c3dTrials.count(trial)) continue;
        for (const clinic::GcdStrideCurve& c : curves.Curves) builder.Add(trial, c.Label, c.Component, c.Curve);
        text::AppendCsvField(trials, path);
        trials += ',';
        text::AppendCsvWhole(trials, curves.Strides());
        trials += text::kCsvLineEnd;
    }
    const std::vector<clinic::NormCurve> norms = builder.Finish();
    if (norms.empty()) {
        std::fprintf(io.err, "No label has %d strides: %s is not written.\n", clinic::kMinNormStrides,
                     options.output.c_str());
        // With no failure in the run, the missing table is itself the failure; otherwise the run's
        // own status is kept.
        return status == kExitOk ? kExitLookupFailed : status;
    }
    // The || stops at the first failure: the list of trials is not tried when the table failed,
    // but a table already written stays when the list fails.
    if (!WriteWhole(options.output, clinic::NormsCsv(norms), io) ||
        !WriteWhole(TrialsFileName(options.output), trials, io))
        return kExitNotWritten;
    return status;
}

struct ScoredFile {
    clinic::GaitProfile Profile;
    int LeftStrides = 0;
    int RightStrides = 0;
};

FileOutcome ScoreFile(const std::string& path, const c3d::EventChoice& events, const clinic::NormalData& norms,
                      ScoredFile& scored) {
    clinic::TrialCurves curves;
    FileOutcome outcome = ReadStrideCurves(path, events, curves);
    if (outcome.status != kExitOk) return outcome;
    // Each side's strides are averaged first and the mean curve is scored, so a side's score is
    // not a mean of stride scores.
    scored.Profile = clinic::ScoreProfile(clinic::SideMeanCurves(curves.Curves, c3d::SideCode::Left),
                                          clinic::SideMeanCurves(curves.Curves, c3d::SideCode::Right), norms);
    scored.LeftStrides = curves.Left;
    scored.RightStrides = curves.Right;
    // This refusal gives the writers a rule to rely on: a file that reaches them has an overall
    // score.
    if (!scored.Profile.Overall) return {kExitLookupFailed, "has none of the score's variables the norms hold"};
    return outcome;
}

using ScoreWriter = void (*)(const std::string& path, const ScoredFile& scored, text::ReportSink& out);

// Scores every file; write puts one file's score into its output, after the
// header once the norms are read.
int RunScores(Args args, Io& io, std::string_view header, ScoreWriter write) {
    BatchOptions options;
    if (!ParseBatchArgs(args, {.norms = true}, options)) return UsageError(io, options.problem);
    if (options.norms.empty()) return UsageError(io, "needs --norms NORMS.csv");
    const std::optional<clinic::NormalData> norms = ReadNormsFile(options.norms, io);
    if (!norms) return kExitLookupFailed;
    // Written after the norms are read, so that a bad norms file leaves stdout empty, and before
    // the jobs, so that it stands above every score. The gps table passes an empty header, which
    // writes nothing.
    std::fwrite(header.data(), 1, header.size(), io.out);
    return RunBatch(options, BatchOutput::Reports, io,
                    [&](const std::string& path, text::ReportSink& out, dialogs::MessageBoxService&) {
                        ScoredFile scored;
                        FileOutcome outcome = ScoreFile(path, io.events, *norms, scored);
                        if (outcome.status == kExitOk) write(path, scored, out);
                        return outcome;
                    });
}

// A score that could not be made shows as "-", which keeps the columns in place; 5.25 with a comma
// as separator gives 5,25.
std::string ScoreText(const std::optional<double>& score, char separator) {
    return score ? text::PatternText(*score, "0.00", separator) : "-";
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Shortfall(const clinic::SideProfile& side) {
    return std::to_string(side.Variables) + " of " + std::to_string(clinic::kGaitVariableCount) + " variables";
}

void WriteScoreTable(const std::string& path, const ScoredFile& scored, text::ReportSink& out) {
    constexpr std::size_t kNameWidth = 20, kColumn = 8;
    const char separator = out.DecimalSeparator();
    const clinic::GaitProfile& p = scored.Profile;
    out.WriteLine("Gait Profile Score: " + path);
    out.WriteLine(std::string(kNameWidth, ' ') + Padded("Left", kColumn) + Padded("Right", kColumn));
    const auto variables = clinic::GaitProfileVariables();
    for (std::size_t v = 0; v < clinic::kGaitVariableCount; ++v) {
        std::string line(variables[v].Name);
        // resize both pads and cuts: a name longer than 20 letters would lose its end, so that the
        // number columns stay in line.
        line.resize(kNameWidth, ' ');
        out.WriteLine(line + Padded(ScoreText(p.Left.Scores[v], separator), kColumn) +
                      Padded(ScoreText(p.Right.Scores[v], separator), kColumn));
    }
    std::string gps = "GPS";
    gps.resize(kNameWidth, ' ');
    out.WriteLine(gps + Padded(ScoreText(p.Left.Gps, separator), kColumn) +
                  Padded(ScoreText(p.Right.Gps, separator), kColumn));
    out.WriteLine("Overall GPS " + ScoreText(p.Overall, separator));
    out.WriteLine("Strides: left " + std::to_string(scored.LeftStrides) + ", right " +
                  std::to_string(scored.RightStrides));
    constexpr int kAll = static_cast<int>(clinic::kGaitVariableCount);
    // One incomplete side is enough for the line, which then names both, such as "Left: 7 of 9
    // variables; right: 9 of 9 variables."
    if (p.Left.Variables < kAll || p.Right.Variables < kAll)
        out.WriteLine("Left: " + Shortfall(p.Left) + "; right: " + Shortfall(p.Right) + ".");
    out.WriteLine("");
}

void AppendScoreRow(std::string& csv, const std::string& path, std::string_view side, std::string_view variable,
                    double score) {
    text::AppendCsvField(csv, path);
    csv += ',';
    text::AppendCsvField(csv, side);
    csv += ',';
    text::AppendCsvField(csv, variable);
    csv += ',';
    text::AppendCsvNumber(csv, static_cast<float>(score));
    csv += text::kCsvLineEnd;
}

void WriteScoreRows(const std::string& path, const ScoredFile& scored, text::ReportSink& out) {
    std::string csv;
    const auto variables = clinic::GaitProfileVariables();
    // Pointers, so that the profiles are not copied into the list. With nine variables a complete
    // file gives 2 * (9 + 1) rows here and the overall one below, 21 in all; a missing score has
    // no row, where the table shows "-".
    for (const auto& [side, name] :
         {std::pair{&scored.Profile.Left, "Left"}, std::pair{&scored.Profile.Right, "Right"}}) {
        for (std::size_t v = 0; v < clinic::kGaitVariableCount; ++v)
            if (side->Scores[v]) AppendScoreRow(csv, path, name, variables[v].Name, *side->Scores[v]);
        if (side->Gps) AppendScoreRow(csv, path, name, "GPS", *side->Gps);
    }
    // Read without a test because ScoreFile refuses a file that has no overall score.
    AppendScoreRow(csv, path, "Overall", "GPS", *scored.Profile.Overall);
    out.WritePiece(csv);
}

int Gps(Args args, Io& io) { return RunScores(args, io, "", WriteScoreTable); }

// Built at start-up; it stands above kCommands, since objects in one source are initialised from
// top to bottom and the table needs the finished text.
const std::string kNormsDetails =
    "  FILE|FOLDER   a C3D or GCD file, or a folder: every .c3d and .gcd file under it (any letter case, at any\n"
    "                depth, in name order; links to folders are not followed)\n"
    "  -o NORMS.csv  the table: label, component, percent, mean, sd, strides, trials, one row per 2 % of the\n"
    "                cycle of every label and component with at least 3 strides, left and right pooled under\n"
    "                the label without its side letter; beside it NORMS.trials.csv: file, strides counted\n" +
    std::string(kBatchOptionsHelp) +
    "The curves are those a GCD file holds; each valid stride counts once, and the GCD files of a trial also\n"
    "named as its C3D file are left out. A file refused is named at the end and left out; the table is\n"
    "written from the others, whole or not at all.\n";

const std::string kGpsDetails = BatchDetails(
    "  --norms F     the normal-data table that norms wrote\n"
    "                Per file: each variable's Gait Variable Score per side (degrees RMS over the cycle of the\n"
    "                side's mean against the norm mean), each side's GPS and the overall GPS (the pelvis once);\n"
    "                a side that lacks variables says \"7 of 9 variables\"\n");

const Command kCommands[] = {
    {"norms", "[OPTIONS] FILE|FOLDER... -o NORMS.csv",
     "the lab's normal data: mean and SD of every curve of control trials' strides", kNormsDetails, Norms},
    {"gps", "[OPTIONS] FILE|FOLDER... --norms NORMS.csv",
     "the Gait Profile Score of each trial against the lab's normal data", kGpsDetails, Gps},
};

}  // namespace

const std::string_view kCsvGpsHelp =
    "                gps (file, side, variable, score; --norms F names the normal data): each Gait Variable Score\n"
    "                and GPS per side, then the overall GPS (side Overall)\n";

int CsvGps(Args args, Io& io) { return RunScores(args, io, "file,side,variable,score\n", WriteScoreRows); }

// The reason is reported here, so a caller that gets nothing returns its status without another
// message.
std::optional<clinic::NormalData> ReadNormsFile(const std::string& path, Io& io) {
    std::string reason;
    std::optional<clinic::NormalData> norms = app::ReadNormalDataFile(path, reason);
    if (!norms) ReportFileError(path, reason, io);
    return norms;
}

std::span<const Command> NormsCommands() { return kCommands; }

}  // namespace cli
