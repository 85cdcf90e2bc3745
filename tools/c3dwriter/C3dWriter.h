#pragma once
// Writes C3D files: a header block, a parameter section built from groups and
// parameters, and frames of point and analog data. Used by tests to build
// fixtures in a few lines and by the tools that make sample trials.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace c3dwriter {

enum class Processor : uint8_t { Intel = 84, Dec = 85, Mips = 86 };

struct Parameter {
    std::string name;
    int8_t dataType = 0;  // -1 character, 1 byte, 2 16-bit integer, 4 real
    std::vector<uint8_t> dimensions;
    std::vector<uint8_t> values;  // already in the file's byte format
    std::string description;
    bool locked = false;
};

struct Group {
    std::string name;
    int8_t number = 0;  // written as -number for the group, +number for its parameters
    std::string description;
    bool locked = false;
    std::vector<Parameter> parameters;
};

struct HeaderEvent {
    float time = 0;
    uint8_t displaySwitch = 0;
    std::string label;  // up to 4 characters
};

struct TrialEvent {
    std::string context;  // "Left", "Right", "General", ...
    std::string label;    // "Foot Strike", "Foot Off", ...
    float seconds = 0;
};

struct Layout {
    std::size_t parameterOffset = 0;  // byte offset of the parameter section
    std::size_t firstRecordOffset = 0;
    std::size_t dataOffset = 0;  // byte offset of the first frame
};

class C3dWriter {
  public:
    // Header block fields.
    Processor processor = Processor::Intel;
    int16_t pointCount = 0;
    int16_t analogSamplesPerChannel = 0;
    int16_t analogChannels = 0;  // analog values per frame = channels x samples
    int16_t firstFrame = 1;
    int16_t maxInterpolationGap = 0;
    float scale = -0.1f;  // negative: frame data stored as reals
    float frameRate = 100;
    int16_t eventDataFlag = 0;
    std::vector<HeaderEvent> headerEvents;
    std::optional<int16_t> timedEventsCount;  // default: the number of headerEvents

    // Frame data: frames x points x (X, Y, Z, residual), and frames x samples
    // x channels (sample-major, as stored).
    int frameCount = 0;
    std::vector<float> points;
    std::vector<float> analog;

    Group& AddGroup(const std::string& name, const std::string& description = "");
    Group* FindGroup(const std::string& name);
    Parameter* FindParameter(const std::string& group, const std::string& name);
    void RemoveParameter(const std::string& group, const std::string& name);
    Parameter& AddReals(const std::string& group, const std::string& name, const std::vector<float>& values,
                        std::vector<uint8_t> dimensions = {});
    Parameter& AddInts(const std::string& group, const std::string& name, const std::vector<int16_t>& values,
                       std::vector<uint8_t> dimensions = {});
    Parameter& AddBytes(const std::string& group, const std::string& name, const std::vector<uint8_t>& values,
                        std::vector<uint8_t> dimensions = {});
    // Strings padded with blanks to the longest (or to length when given).
    Parameter& AddStrings(const std::string& group, const std::string& name, const std::vector<std::string>& values,
                          int length = -1);
    Parameter& AddRaw(const std::string& group, Parameter parameter);

    // POINT:USED, SCALE, RATE, FRAMES, LABELS; ANALOG:USED, RATE, LABELS,
    // DESCRIPTIONS when there are channels; SUBJECTS and TRIAL are left to the caller.
    void AddStandardParameters(const std::vector<std::string>& pointLabels,
                               const std::vector<std::string>& analogLabels = {});
    // The EVENT group: USED, CONTEXTS, LABELS, TIMES (minutes row 0, seconds row 2).
    void AddEvents(const std::vector<TrialEvent>& events);

    // Frames stored as 16-bit integers when scale > 0, as reals otherwise.
    std::vector<uint8_t> Build(Layout* layout = nullptr) const;

    // A real in the file's processor format (DEC F-floating for DEC files).
    void PutReal(std::vector<uint8_t>& out, float value) const;

  private:
    std::vector<Group> groups_;
};

// Bytes of a real as DEC F-floating stores them.
void EncodeDecReal(float value, uint8_t out[4]);

}  // namespace c3dwriter
