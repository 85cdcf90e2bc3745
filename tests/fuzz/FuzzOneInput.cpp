#include "tests/fuzz/FuzzOneInput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/reports/HeaderReports.h"
#include "c3d/modKelvane.h"
#include "text/ReportSink.h"
#include "text/Strings.h"

namespace fuzz {

namespace {

using c3d::ParamRecord;

void Require(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// The input as a file that never touches the disk, named through its descriptor.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, std::size_t size) : fd_(::memfd_create("c3d-input", MFD_CLOEXEC)) {
        Require(fd_ >= 0, "a memory file can be made");
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            Require(n > 0, "the input can be written to the memory file");
            done += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

void CheckReport(const text::StringSink& sink) {
    Require(sink.Text().ends_with(text::kLineEnd), "a report ends its last line with CR LF");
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
        default:
            Require(chars + bytes + ints + reals == 0, "a record of no known type has no values");
    }
}

// A lookup finds only what it was asked for.
void CheckLookup(const c3d::modKelvane& trial, const std::string& group, const std::string& name) {
    const c3d::GroupAndParam found = trial.FindParameter(group, name);
    if (!found.Found()) return;
    Require(found.Group.Kind == c3d::kKindGroup && found.Param.Kind == c3d::kKindParameter, "lookup kinds");
    Require(found.Param.GroupNumber == found.Group.GroupNumber, "the parameter belongs to the group found");
    Require(text::Upper(found.Group.Name) == text::NameKey(group) && text::Upper(found.Param.Name) == text::NameKey(name),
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
    for (auto [group, name] : {std::pair{"POINT", "LABELS"}, {"point", " scale "}, {"EVENT", "TIMES"},
                               {"ANALOG", "LABELS"}, {"TRIAL", "CAMERA_RATE"}, {"SUBJECTS", "USED"}})
        CheckLookup(trial, group, name);
}

void CheckOpenTrial(const c3d::modKelvane& trial) {
    const c3d::C3dHeader& h = trial.Header();
    Require(h.PointFrameCount >= 1 && h.PointFrameRate >= 1 && h.ScaleFactor > 0, "an open trial has frames, rate, scale");
    Require(h.DataStoredAsIntegerOrSingle == 1 || h.DataStoredAsIntegerOrSingle == 2, "an open trial has a storage kind");
    Require(trial.PointLabels().Count() == h.PointLabelCount, "one point label per point");
}

}  // namespace

void FuzzOneInput(const uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    c3d::modKelvane trial;
    const int code = trial.OpenC3dFile(file.Path());
    Require(code >= c3d::kOpenOk && code <= c3d::kOpenNoFrameRate, "the open answers a known code");
    Require(trial.IsOpen() == (code == c3d::kOpenOk), "a failed open leaves no file open");
    if (code != c3d::kOpenOk) return;
    CheckOpenTrial(trial);

    text::StringSink header, paramHeader;
    app::WriteHeaderInfo(trial, header);
    app::WriteParameterHeader(trial.ReadParamSectionHeader(), paramHeader);
    CheckReport(header);
    CheckReport(paramHeader);
    WalkParameterSection(trial);
}

}  // namespace fuzz
