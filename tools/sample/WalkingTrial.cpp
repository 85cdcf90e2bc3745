/*
 * Builds a complete walking trial in memory as a C3dWriter. The signals come from one
 * GaitTimeline, and the parameters that describe them are filled from the same point and channel
 * specs, so lists and data share one order. MakeWalkingTrial makes the point frames, blanks the
 * samples that the fault options ask for, picks the storage scale from the result, then adds the
 * parameters group by group. SetDataStart has to come last because it measures the finished
 * parameter section. OptionsProblem holds the ranges that the 16-bit casts and list lengths rely
 * on, so callers run it first.
 */
#include "tools/sample/WalkingTrial.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/sample/GaitTimeline.h"
#include "tools/sample/TrialSignals.h"

namespace samplegen {

namespace {

using c3dwriter::C3dWriter;

constexpr double kWalkingSpeed = 1.25;  // m/s
constexpr int kMaxListLength = 255;     // a dimension of the parameter section is one byte
constexpr int kMaxExtraParameters = 20000;
constexpr double kMaxStiffKnee = 50;  // degrees

// Picks one member of each item through a member pointer and keeps the order, so entry i of a
// label, unit or description list belongs to point or channel i of the data.
template <typename T, typename Field>
std::vector<std::string> Column(const std::vector<T>& items, Field field) {
    std::vector<std::string> column;
    for (const auto& item : items) column.push_back(item.*field);
    return column;
}

// The smallest scale of the 1-2-5 series at which every coordinate fits a 16-bit word.
float IntegerScale(const std::vector<float>& points) {
    float largest = 0;
    // Every fourth value is a residual, not a coordinate, and must not influence the scale.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (i % 4 != 3) largest = std::max(largest, std::fabs(points[i]));
    // Tries 0.001, 0.002, 0.005, 0.01 and so on. A largest coordinate of 1500 gives 75000 counts
    // at 0.02, which is too many, and 30000 at 0.05, which is returned. All-zero data gets 0.001.
    for (double decade = 0.001;; decade *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (largest / (decade * step) <= 32000) return static_cast<float>(decade * step);
}

void AddPointParameters(C3dWriter& w, const std::vector<PointSpec>& points) {
    w.AddStrings("POINT", "DESCRIPTIONS", Column(points, &PointSpec::description));
    w.AddStrings("POINT", "UNITS", {"mm"});
    w.AddInts("POINT", "DATA_START", {0});  // set once the parameter section's size is known
    for (const char* group : {"ANGLES", "MOMENTS", "POWERS"}) {
        std::vector<std::string> labels;
        for (const auto& p : points)
            if (p.group == group) labels.push_back(p.label);
        // A trial of markers alone has no labels for these groups, so the parameter is left out
        // instead of being written as an empty list.
        if (!labels.empty()) w.AddStrings("POINT", group, labels);
    }
    w.AddStrings("POINT", "ANGLE_UNITS", {"deg"});
    w.AddStrings("POINT", "MOMENT_UNITS", {"Nmm"});
    w.AddStrings("POINT", "POWER_UNITS", {"W"});
}

void AddAnalogParameters(C3dWriter& w, const std::vector<ChannelSpec>& channels) {
    // Drops any DESCRIPTIONS already in the group, so that the channel texts added next are the
    // only ones.
    w.RemoveParameter("ANALOG", "DESCRIPTIONS");
    w.AddStrings("ANALOG", "DESCRIPTIONS", Column(channels, &ChannelSpec::description));
    std::vector<float> scales;
    for (const auto& c : channels) scales.push_back(c.scale);
    w.AddReals("ANALOG", "SCALE", scales);
    // With zero offsets here and a GEN_SCALE of 1, a stored count times its channel's SCALE is the
    // physical value, which matches how AnalogFrames rounds value / scale.
    w.AddInts("ANALOG", "OFFSET", std::vector<int16_t>(channels.size(), 0));
    w.AddReals("ANALOG", "GEN_SCALE", {1.0f});
    w.AddStrings("ANALOG", "UNITS", Column(channels, &ChannelSpec::units));
}

void AddForcePlate(C3dWriter& w, const ForcePlate& plate) {
    const float x1 = static_cast<float>(plate.centerX + plate.length / 2);
    const float x0 = static_cast<float>(plate.centerX - plate.length / 2);
    const float y1 = static_cast<float>(plate.centerY + plate.width / 2);
    const float y0 = static_cast<float>(plate.centerY - plate.width / 2);
    w.AddInts("FORCE_PLATFORM", "USED", {1});
    w.AddInts("FORCE_PLATFORM", "TYPE", {2});
    w.AddInts("FORCE_PLATFORM", "ZERO", {1, 10});
    // Four corners of X, Y, Z at floor height, going round the plate from (+X, +Y) through (-X,
    // +Y) and (-X, -Y) to (+X, -Y). The order tells a reader how the plate's axes lie, so it can't
    // be shuffled.
    w.AddReals("FORCE_PLATFORM", "CORNERS", {x1, y1, 0, x0, y1, 0, x0, y0, 0, x1, y0, 0}, {3, 4});
    w.AddReals("FORCE_PLATFORM", "ORIGIN", {0, 0, -40});
    // Channel numbers count from 1 and name the first six analog channels, so this function needs
    // a trial with at least six.
    w.AddInts("FORCE_PLATFORM", "CHANNEL", {1, 2, 3, 4, 5, 6}, {6, 1});
}

void AddEvents(C3dWriter& w, const GaitTimeline& gait, double rate, int maxEvents) {
    std::vector<c3dwriter::TrialEvent> events;
    for (const FootEvent& e : gait.Events()) {
        // Stops at the limit and so keeps the first events. A limit of 0 passes on an empty list.
        if (static_cast<int>(events.size()) == maxEvents) break;
        events.push_back({e.side == Side::Left ? "Left" : "Right", e.strike ? "Foot Strike" : "Foot Off",
                          static_cast<float>(e.frame / rate)});
    }
    w.AddEvents(events);
}

constexpr double kGapStart = 3.0, kGapEnd = 3.3;  // s

// The frames (0-based) from each strike of the side to its foot off.
std::vector<std::pair<int, int>> Stances(const GaitTimeline& gait, Side side) {
    std::vector<std::pair<int, int>> stances;
    int strike = -1;
    for (const FootEvent& e : gait.Events()) {
        if (e.side != side) continue;
        if (e.strike) {
            // A strike stays pending until the same side's foot off closes it. A foot off with no
            // strike before it, or a strike with no foot off after it, yields no pair.
            strike = e.frame;
        } else if (strike >= 0) {
            stances.emplace_back(strike, e.frame);
            strike = -1;
        }
    }
    return stances;
}

// Stores frame k of point p as not measured: zeros and residual -1.
void MarkNotMeasured(std::vector<float>& points, std::size_t pointCount, int k, std::size_t p) {
    // Four floats per point, points within frames: with 16 points, point 3 of frame 2 starts at (2
    // * 16 + 3) * 4 = 140.
    const std::size_t at = (static_cast<std::size_t>(k) * pointCount + p) * 4;
    points[at] = points[at + 1] = points[at + 2] = 0.0f;
    points[at + 3] = -1.0f;
}

// Overwrites samples already in w.points, so it must run after PointFrames and before
// IntegerScale. Both faults can be on together, and neither touches the analog data.
void MarkFaults(C3dWriter& w, const TrialOptions& o, const GaitTimeline& gait, const std::vector<PointSpec>& points,
                double rate) {
    const std::vector<std::pair<int, int>> leftStances = Stances(gait, Side::Left);
    const auto inLeftStance = [&](int k) {
        return std::any_of(leftStances.begin(), leftStances.end(),
                           [k](const std::pair<int, int>& s) { return k >= s.first && k <= s.second; });
    };
    for (std::size_t p = 0; p < points.size(); ++p) {
        const PointSpec& point = points[p];
        const bool kinetic = point.group == "MOMENTS" || point.group == "POWERS";
        for (int k = 0; k < o.frames; ++k) {
            const double t = k / rate;
            // Both ends are inclusive: at 100 Hz the gap covers frames 300 to 330, 31 in all.
            const bool gap = o.kneeGap && point.label == "LKneeAngles" && t >= kGapStart && t <= kGapEnd;
            // Right-side kinetics go in every frame. Kinetic labels that don't start with R count
            // as left and survive only from strike to foot off, both frames included.
            const bool noPlate = o.onePlate && kinetic && (point.label[0] == 'R' || !inLeftStance(k));
            if (gap || noPlate) MarkNotMeasured(w.points, points.size(), k, p);
        }
    }
}

// POINT:DATA_START names the block of the first frame, which follows the parameter section.
void SetDataStart(C3dWriter& w) {
    // Builds once with the frames moved out and the count at 0, since only the length of the
    // parameter section matters here. The data is moved back afterwards, not copied.
    std::vector<float> points = std::exchange(w.points, {});
    std::vector<float> analog = std::exchange(w.analog, {});
    const int frames = std::exchange(w.frameCount, 0);
    c3dwriter::Layout layout;
    w.Build(&layout);
    w.points = std::move(points);
    w.analog = std::move(analog);
    w.frameCount = frames;
    // C3D blocks are 512 bytes and count from 1, so data at offset 5120 is in block 11.
    const auto block = static_cast<uint16_t>(layout.dataOffset / 512 + 1);
    // Replaces the two-byte placeholder from AddPointParameters, low byte first, with two bytes
    // again. The section keeps its length, so the measured block stays right. A parameter added
    // after this could move the data and make it stale.
    w.FindParameter("POINT", "DATA_START")->values = {static_cast<uint8_t>(block & 0xFF),
                                                      static_cast<uint8_t>(block >> 8)};
}

}  // namespace

// Reports the first problem found. The texts spell out the limits by hand, so a changed constant
// needs a changed message.
std::string OptionsProblem(const TrialOptions& o) {
    if (o.frames < 1 || o.frames > 32767) return "frames must be 1 to 32767 (the header counts frames in 16 bits)";
    if (o.points < 4 || o.points > kMaxListLength) return "points must be 4 to 255 (the labels form one list)";
    if (o.analogChannels < 0 || o.analogChannels > kMaxListLength) return "analog channels must be 0 to 255";
    if (o.extraParameters < 0 || o.extraParameters > kMaxExtraParameters) return "extra parameters must be 0 to 20000";
    if (o.maxEvents < 0 || o.maxEvents > kMaxListLength) return "events must be 0 to 255";
    if (o.control < 0) return "a control subject's number starts at 1";
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(o.stiffKnee >= 0 && o.stiffKnee <= kMaxStiffKnee))
        return "stiff knee must be 0 to 50 degrees (of the swing's 56 of flexion)";
    return "";
}

C3dWriter MakeWalkingTrial(const TrialOptions& o) {
    const double rate = kFrameRate;
    // The time of the last frame, counted from 0: 1000 frames at 100 Hz end at 9.99 s.
    const double duration = (o.frames - 1) / rate;
    const GaitTimeline gait(duration, rate, kWalkingSpeed);
    const std::vector<PointSpec> points = PointSpecs(o.points);
    const std::vector<ChannelSpec> channels = ChannelSpecs(o.analogChannels);
    const ForcePlate plate = PlaceForcePlate(gait, duration);

    C3dWriter w;
    w.processor = o.processor;
    w.pointCount = static_cast<int16_t>(o.points);
    w.analogChannels = static_cast<int16_t>(o.analogChannels);
    w.analogSamplesPerChannel = o.analogChannels > 0 ? kAnalogSamplesPerFrame : 0;
    w.frameRate = kFrameRate;
    w.frameCount = o.frames;
    w.points = PointFrames(gait, rate, o.frames, o.points, {o.control, o.controlSpread, o.stiffKnee});
    MarkFaults(w, o, gait, points, rate);
    w.analog = AnalogFrames(gait, plate, rate, o.frames, w.analogSamplesPerChannel, o.analogChannels);
    // In C3D the sign of the scale selects the storage: positive means 16-bit integers, negative
    // means reals.
    w.scale = o.integerStorage ? IntegerScale(w.points) : -0.1f;

    // Filler first: every lookup of the open then walks past it.
    if (o.extraParameters > 0) w.AddGroup("PROCESSING", "Processing values");
    w.AddGroup("POINT", "3-D point parameters");
    if (o.analogChannels > 0) w.AddGroup("ANALOG", "Analog data parameters");
    w.AddStandardParameters(Column(points, &PointSpec::label), Column(channels, &ChannelSpec::label));
    AddPointParameters(w, points);
    if (o.analogChannels > 0) AddAnalogParameters(w, channels);
    // FORCE_PLATFORM refers to channels 1 to 6, so with fewer than six the group is omitted.
    if (o.analogChannels >= 6) {
        w.AddGroup("FORCE_PLATFORM", "Force platforms");
        AddForcePlate(w, plate);
    }
    w.AddGroup("TRIAL", "Trial information");
    w.AddReals("TRIAL", "CAMERA_RATE", {kFrameRate});
    // Each field is a 32-bit frame number split into two 16-bit words, low word first. Frames stop
    // at 32767, so the high word is 0.
    w.AddInts("TRIAL", "ACTUAL_START_FIELD", {1, 0});
    w.AddInts("TRIAL", "ACTUAL_END_FIELD", {static_cast<int16_t>(o.frames), 0});
    w.AddGroup("SUBJECTS", "Subject information");
    w.AddInts("SUBJECTS", "USED", {1});
    w.AddStrings("SUBJECTS", "NAMES", {"Walker01"});
    w.AddInts("SUBJECTS", "USES_PREFIXES", {0});
    w.AddStrings("SUBJECTS", "MARKER_SETS", {"LowerLimb"});
    w.AddGroup("EVENT", "Gait events");
    AddEvents(w, gait, rate, o.maxEvents);
    // VALUE3, for instance, holds 3 and 1.5. With no extra parameters the loop doesn't run, which
    // matters because the PROCESSING group was not added either.
    for (int i = 1; i <= o.extraParameters; ++i)
        w.AddReals("PROCESSING", "VALUE" + std::to_string(i), {static_cast<float>(i), 0.5f * static_cast<float>(i)});
    SetDataStart(w);
    return w;
}

}  // namespace samplegen
