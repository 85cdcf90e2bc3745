#include "tests/fuzz/FuzzOneInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/GaitReports.h"
#include "app/reports/HeaderReports.h"
#include "app/reports/ParameterReports.h"
#include "c3d/events/EventChoice.h"
#include "c3d/modKelvane.h"
#include "gait/TrialSplines.h"
#include "text/ReportSink.h"
#include "text/Strings.h"

namespace fuzz {

namespace {

using c3d::ParamRecord;

// The input as a file of its own folder, where the GCD files of its strides
// go too; the folder lives as long as the process.
class InputFile {
  public:
    InputFile(const uint8_t* data, std::size_t size) {
        std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(file.flush().good(), "the input can be written to its file");
    }
    static const std::filesystem::path& Folder() {
        static const Owned folder;
        return folder.path;
    }
    static std::string Path() { return (Folder() / "trial.c3d").string(); }

  private:
    struct Owned {
        std::filesystem::path path;
        Owned() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-fuzz-XXXXXX").string();
            Require(::mkdtemp(pattern.data()) != nullptr, "a folder for the input can be made");
            path = pattern;
        }
        ~Owned() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
};

void CheckReport(const text::StringSink& sink) {
    Require(sink.Text().empty() || sink.Text().ends_with(text::kLineEnd), "a report ends its last line with CR LF");
}

// Runs a report into a string and checks its last line.
template <typename Report>
void Run(Report report) {
    text::StringSink out;
    report(out);
    CheckReport(out);
}

std::size_t Product(const std::vector<uint8_t>& sizes) {
    std::size_t n = 1;
    for (uint8_t s : sizes) n *= s;
    return n;
}

// Values are there only in the array of the record's type, as many as its dimensions say.
void CheckValues(const ParamRecord& r, int64_t fileSize) {
    const std::size_t chars = r.CharValues.size(), bytes = r.ByteValues.size();
    const std::size_t ints = r.IntValues.size(), reals = r.RealValues.size();
    if (r.DimensionCount > 7) {
        Require(chars + bytes + ints + reals == 0, "a record of more than seven dimensions has no values");
        return;
    }
    switch (r.DataType) {
        case c3d::kTypeChar:
            Require(r.Dimensions.size() == 6 && r.StringLength >= 1, "a character record keeps six dimensions");
            Require(chars == Product(r.Dimensions) && bytes + ints + reals == 0, "character values as dimensioned");
            Require(static_cast<int64_t>(chars) * r.StringLength <= fileSize, "values come from inside the file");
            break;
        case c3d::kTypeByte:
            Require(bytes == Product(r.Dimensions) && chars + ints + reals == 0, "byte values as dimensioned");
            Require(static_cast<int64_t>(bytes) <= fileSize, "values come from inside the file");
            break;
        case c3d::kTypeInt:
            Require(ints == Product(r.Dimensions) && chars + bytes + reals == 0, "integer values as dimensioned");
            Require(static_cast<int64_t>(ints) * 2 <= fileSize, "values come from inside the file");
            break;
        case c3d::kTypeReal:
            Require(reals == Product(r.Dimensions) && chars + bytes + ints == 0, "real values as dimensioned");
            Require(static_cast<int64_t>(reals) * 4 <= fileSize, "values come from inside the file");
            break;
        default: Require(chars + bytes + ints + reals == 0, "a record of no known type has no values");
    }
}

// A lookup finds only what it was asked for.
void CheckLookup(const c3d::modKelvane& trial, const std::string& group, const std::string& name) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return;
    Require(found.Group.Kind == c3d::kKindGroup && found.Param.Kind == c3d::kKindParameter, "lookup kinds");
    Require(found.Param.GroupNumber == found.Group.GroupNumber, "the parameter belongs to the group found");
    Require(
        text::Upper(found.Group.Name) == text::NameKey(group) && text::Upper(found.Param.Name) == text::NameKey(name),
        "the lookup matches the names asked for");
}

// Follows the chain from the first record to the last, as the parameter listing does,
// then looks up some of the parameters met on the way by their names.
void WalkParameterSection(const c3d::modKelvane& trial) {
    constexpr std::size_t kLookups = 8;
    const int64_t fileSize = trial.Trial().C3dFile.Size();
    std::map<uint8_t, std::string> groupOfNumber;     // first group record of each number
    std::map<std::string, uint8_t> numberOfGroupKey;  // first group record of each name
    std::vector<ParamRecord> parameters;
    for (int32_t at = trial.Header().SeekPtrForFirstC3dParam; at != 0;) {
        ParamRecord r = trial.ReadParamRecord(at);
        Require(r.Kind != c3d::kKindNone || r.NextPosition == 0, "an empty record ends the chain");
        Require(r.NextPosition == 0 || r.NextPosition > at, "the chain only moves forward");
        CheckValues(r, fileSize);
        if (r.Kind == c3d::kKindGroup) {
            groupOfNumber.try_emplace(r.GroupNumber, r.Name);
            numberOfGroupKey.try_emplace(text::Upper(r.Name), r.GroupNumber);
        }
        if (r.Kind == c3d::kKindParameter && parameters.size() < kLookups) parameters.push_back(r);
        at = r.NextPosition;
    }
    for (const ParamRecord& p : parameters) {
        const auto group = groupOfNumber.find(p.GroupNumber);
        if (group == groupOfNumber.end()) continue;
        CheckLookup(trial, group->second, p.Name);
        // The first group of that name owns this parameter: the lookup must find one of that name.
        if (numberOfGroupKey.at(text::Upper(group->second)) == p.GroupNumber)
            Require(trial.FindParameter(group->second, p.Name).Found(), "a parameter of the chain can be found");
    }
    for (auto [group, name] : {std::pair{"POINT", "LABELS"},
                               {"point", " scale "},
                               {"EVENT", "TIMES"},
                               {"ANALOG", "LABELS"},
                               {"TRIAL", "CAMERA_RATE"},
                               {"SUBJECTS", "USED"}})
        CheckLookup(trial, group, name);
}

void CheckOpenTrial(const c3d::modKelvane& trial) {
    const c3d::C3dHeader& h = trial.Header();
    Require(h.PointFrameCount >= 1 && h.PointFrameRate >= 1 && h.ScaleFactor > 0,
            "an open trial has frames, rate, scale");
    Require(h.DataStoredAsIntegerOrSingle == 1 || h.DataStoredAsIntegerOrSingle == 2,
            "an open trial has a storage kind");
    Require(trial.PointLabels().Count() == h.PointLabelCount, "one point label per point");
}

// The event lists hold what their counts say; every stride event has its frame tag.
// declared: the events are the EVENT group's own, one per column USED declares.
void CheckEvents(const c3d::modKelvane& trial, bool declared = true) {
    const c3d::TrialEvents& e = trial.Trial().Events;
    Require(e.SidedStrikeOffCount == e.SidedStrikeOffEvents.Count() &&
                e.SidedGeneralCount == e.SidedGeneralEvents.Count() && e.NonSidedCount == e.NonSidedEvents.Count(),
            "event counts match their lists");
    const int32_t listed = e.SidedStrikeOffCount + e.SidedGeneralCount + e.NonSidedCount;
    Require(!declared || listed == 0 || listed == e.TotalCount, "every declared event is in one list");
    Require(e.ValidStrideCount == e.ValidStrides.Count() && e.StrideEventCount == e.StrideEvents.Count(),
            "stride counts match their lists");
    Require(trial.Trial().FrameEvents.Count() == e.StrideEventCount, "one frame tag per stride event");
}

// A label finds itself or an earlier one of the same name; its series has one sample per frame.
void CheckLabelsAndSeries(const c3d::modKelvane& trial) {
    const c3d::C3dHeader& h = trial.Header();
    const auto& points = trial.PointLabels();
    for (int i : {1, points.Count()}) {
        const int found = trial.FindPointLabel(points(i));
        Require(found <= i && (found == 0 || text::Upper(points(found)) == text::NameKey(points(i))),
                "a point label lookup finds that label");
        const c3d::PointSeries series = trial.GetPointSeriesWithEvents(points(i));
        Require(series.Count() == (found == 0 ? 0 : h.PointFrameCount), "a point series has one sample per frame");
    }
    const auto& analog = trial.AnalogLabels();
    if (analog.Empty()) return;
    for (int i : {1, analog.Count()}) {
        const c3d::AnalogSeries series = trial.GetAnalogSeriesWithEvents(analog(i));
        Require(series.Empty() || series.Count() == h.PointFrameCount, "an analog series has one sample per frame");
        for (const c3d::AnalogSample& sample : series)
            Require(sample.Values.Count() == h.AnalogSamplesPerChannel, "an analog sample per stored sample");
    }
}

// Every line ended with CR LF: the header and single values, then 52 lines a section.
bool IsWholeGcdFile(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find(text::kLineEnd, at)) != std::string::npos; at += 2) ++lines;
    return bytes.ends_with(text::kLineEnd) && lines >= 29 && (lines - 29) % 52 == 0;
}

// The GCD command with "Yes to All" beside the input: a line for every stride,
// every file it names whole, and nothing else left in the folder.
void WriteGcdFilesOf(gait::clsGcdCalcs& calcs) {
    constexpr int kMaxStrides = 16;
    if (calcs.ValidStrideCount() == 0 || calcs.ValidStrideCount() > kMaxStrides) return;
    dialogs::ScriptedMessageBox boxes({});
    text::StringSink pane;
    bool yesToAll = true;
    const app::GcdRunResult run = app::WriteGcdFiles(calcs, boxes, nullptr, yesToAll, pane);
    Require(!run.Cancelled && !run.FileChanged, "an unchanged trial runs through with Yes to All");
    Require(run.Written + run.NotWritten == calcs.ValidStrideCount(), "a line for every stride");
    CheckReport(pane);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(InputFile::Folder())) {
        if (entry.path() == InputFile::Path()) continue;
        Require(entry.path().extension() == ".gcd", "no temporary file is left");
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Require(IsWholeGcdFile(bytes), "a GCD file is whole");
        std::filesystem::remove(entry.path());
        ++files;
    }
    // Two strides of one side and number share a file.
    Require(files <= run.Written && (files > 0) == (run.Written > 0), "the files written are there");
}

// Every report a user can ask for, on the names a gait lab types most.
void RunReports(const c3d::modKelvane& trial) {
    using WholeTrialReport = void (*)(const c3d::modKelvane&, text::ReportSink&);
    for (WholeTrialReport report : {app::WriteHeaderInfo, app::WriteAllGroups, app::WriteAllGroupsAndAllParams,
                                    app::WritePointLabels, app::WriteStrikeOffEvents})
        Run([&](text::ReportSink& out) { report(trial, out); });
    Run([&](text::ReportSink& out) { app::WriteParameterHeader(trial.ReadParamSectionHeader(), out); });

    if (const app::GroupLookup group = app::LookUpGroup(trial, "POINT"); group.Refusal.empty())
        Run([&](text::ReportSink& out) { app::WriteMatchingGroupAndAllParams(trial, group, out); });
    if (const app::GroupLookup param = app::LookUpGroupAndParam(trial, "EVENT", "TIMES"); param.Refusal.empty())
        Run([&](text::ReportSink& out) { app::WriteMatchingGroupAndMatchingParam(param, out); });

    // The data reports take the same paths on a long trial as on a short one, only slower.
    constexpr int32_t kMaxReportedFrames = 4096;
    if (trial.Header().PointFrameCount > kMaxReportedFrames) return;
    const std::string point = trial.PointLabels()(1);
    const std::string analog = trial.AnalogLabels().Empty() ? "" : trial.AnalogLabels()(1);
    for (bool tagged : {false, true}) {
        if (app::PointDataRefusal(trial, point).empty())
            Run([&](text::ReportSink& out) { app::WritePointData(trial, point, tagged, out); });
        if (app::AnalogDataRefusal(trial, analog).empty())
            Run([&](text::ReportSink& out) { app::WriteAnalogData(trial, analog, tagged, out); });
    }

    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    Run([&](text::ReportSink& out) { app::WriteStrideMeasures(calcs, out); });
    for (const std::string& label : {std::string("LKneeAngles"), point})
        if (app::NormalizedCurvesRefusal(trial, label).empty())
            Run([&](text::ReportSink& out) { app::WriteNormalizedCurves(calcs, label, out); });
    WriteGcdFilesOf(calcs);
}

}  // namespace

void FuzzOneInput(const uint8_t* data, std::size_t size) {
    const InputFile file(data, size);
    c3d::modKelvane trial;
    const c3d::OpenResult code = trial.OpenC3dFile(InputFile::Path());
    Require(code >= c3d::kOpenOk && code <= c3d::kOpenNoFrameRate, "the open answers a known code");
    Require(trial.IsOpen() == (code == c3d::kOpenOk), "a failed open leaves no file open");
    if (code != c3d::kOpenOk) return;
    CheckOpenTrial(trial);

    WalkParameterSection(trial);
    CheckEvents(trial);
    CheckLabelsAndSeries(trial);
    RunReports(trial);

    // The other event rules read the same bytes more leniently, and from the frames.
    for (c3d::EventMethod method : {c3d::EventMethod::AnyWriter, c3d::EventMethod::Found}) {
        c3d::EventChoice choice;
        choice.Method = method;
        c3d::ApplyEventChoice(trial, choice);
        CheckEvents(trial, false);
        Run([&](text::ReportSink& out) { app::WriteStrikeOffEvents(trial, out); });
    }
}

void Require(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
