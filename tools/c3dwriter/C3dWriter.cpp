/*
 * Collects groups and parameters in groups_ and turns them, with the public fields and the point
 * and analog arrays, into the bytes of a C3D file. The typed Add methods encode their values at
 * once and pass through AddRaw, which creates a missing group; Build then lays out header,
 * parameter section and frames without changing the writer. Parameter values are fixed when added,
 * so processor has to be set before any reals are added, and counts, scale and rate before
 * AddStandardParameters. A later change reaches the header but not the parameters.
 */
#include "tools/c3dwriter/C3dWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace c3dwriter {

namespace {

constexpr std::size_t kBlock = 512;

void PutU16(std::vector<uint8_t>& out, std::size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Append16(std::vector<uint8_t>& out, int16_t value) {
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) & 0xFF));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
}

// A single value gets no dimensions at all, which marks a scalar; 12 values get {12}, and none get
// {0}. One dimension is stored in one byte, hence the limit: 300 values have to come as, say,
// {150, 2}.
std::vector<uint8_t> DefaultDimensions(std::size_t count) {
    if (count == 1) return {};
    if (count > 255) throw std::invalid_argument("more than 255 values need explicit dimensions");
    return {static_cast<uint8_t>(count)};
}

}  // namespace

// Works on the little-endian bytes of an IEEE single. The top byte holds the sign and the upper
// seven exponent bits, so adding 1 to it raises the exponent by 2: 1.0f is 00 00 80 3F, the 3F
// becomes 40, and the swapped halves give 80 40 00 00.
void EncodeDecReal(float value, uint8_t out[4]) {
    uint8_t ieee[4];
    std::memcpy(ieee, &value, 4);
    // Zero has no exponent to raise; the added 1 would turn it into a small non-zero number. Minus
    // zero compares equal too and also ends as four zero bytes.
    if (value == 0.0f) {
        std::memset(out, 0, 4);
        return;
    }
    // DEC F-floating: exponent bias 2 higher, 16-bit halves swapped.
    ieee[3] = static_cast<uint8_t>(ieee[3] + 1);
    out[0] = ieee[2];
    out[1] = ieee[3];
    out[2] = ieee[0];
    out[3] = ieee[1];
}

void C3dWriter::PutReal(std::vector<uint8_t>& out, float value) const {
    uint8_t bytes[4];
    if (processor == Processor::Dec)
        EncodeDecReal(value, bytes);
    else
        std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// Groups are numbered 1, 2, 3 in the order added; 0 is kept free because an ID of 0 ends the
// record chain in Build. The reference points into groups_, so adding another group can invalidate
// it.
Group& C3dWriter::AddGroup(const std::string& name, const std::string& description) {
    Group group;
    group.name = name;
    group.number = static_cast<int8_t>(groups_.size() + 1);
    group.description = description;
    groups_.push_back(group);
    return groups_.back();
}

Group* C3dWriter::FindGroup(const std::string& name) {
    for (auto& group : groups_)
        if (group.name == name) return &group;
    return nullptr;
}

Parameter* C3dWriter::FindParameter(const std::string& group, const std::string& name) {
    Group* owner = FindGroup(group);
    if (!owner) return nullptr;
    for (auto& p : owner->parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void C3dWriter::RemoveParameter(const std::string& group, const std::string& name) {
    if (Group* owner = FindGroup(group))
        std::erase_if(owner->parameters, [&](const Parameter& p) { return p.name == name; });
}

// Appends without looking for a parameter of the same name, and FindParameter returns the first
// match, so replacing one means calling RemoveParameter first.
Parameter& C3dWriter::AddRaw(const std::string& group, Parameter parameter) {
    Group* owner = FindGroup(group);
    if (!owner) owner = &AddGroup(group);
    owner->parameters.push_back(std::move(parameter));
    return owner->parameters.back();
}

Parameter& C3dWriter::AddReals(const std::string& group, const std::string& name, const std::vector<float>& values,
                               std::vector<uint8_t> dimensions) {
    Parameter p{name, 4, dimensions.empty() ? DefaultDimensions(values.size()) : dimensions, {}, "", false};
    for (float v : values) PutReal(p.values, v);
    return AddRaw(group, std::move(p));
}

Parameter& C3dWriter::AddInts(const std::string& group, const std::string& name, const std::vector<int16_t>& values,
                              std::vector<uint8_t> dimensions) {
    Parameter p{name, 2, dimensions.empty() ? DefaultDimensions(values.size()) : dimensions, {}, "", false};
    for (int16_t v : values) Append16(p.values, v);
    return AddRaw(group, std::move(p));
}

Parameter& C3dWriter::AddBytes(const std::string& group, const std::string& name, const std::vector<uint8_t>& values,
                               std::vector<uint8_t> dimensions) {
    Parameter p{name, 1, dimensions.empty() ? DefaultDimensions(values.size()) : dimensions, values, "", false};
    return AddRaw(group, std::move(p));
}

Parameter& C3dWriter::AddStrings(const std::string& group, const std::string& name,
                                 const std::vector<std::string>& values, int length) {
    std::size_t width = 0;
    for (const auto& v : values) width = std::max(width, v.size());
    if (length >= 0) width = static_cast<std::size_t>(length);
    // Characters run fastest, so the width is the first dimension: "LTOE" and "LKneeAngles" give
    // {11, 2} and 22 bytes, with LTOE filled up by seven blanks.
    Parameter p{name, -1, {static_cast<uint8_t>(width), static_cast<uint8_t>(values.size())}, {}, "", false};
    for (const auto& v : values) {
        std::string cell = v.substr(0, width);
        cell.resize(width, ' ');
        p.values.insert(p.values.end(), cell.begin(), cell.end());
    }
    return AddRaw(group, std::move(p));
}

void C3dWriter::AddStandardParameters(const std::vector<std::string>& pointLabels,
                                      const std::vector<std::string>& analogLabels) {
    AddInts("POINT", "USED", {pointCount});
    AddReals("POINT", "SCALE", {scale});
    AddReals("POINT", "RATE", {frameRate});
    // A count above 32767 keeps its 16-bit pattern: 40000 becomes -25536, whose bytes read as
    // unsigned are 40000 again.
    AddInts("POINT", "FRAMES", {static_cast<int16_t>(frameCount)});
    if (!pointLabels.empty()) AddStrings("POINT", "LABELS", pointLabels);
    if (analogChannels > 0) {
        AddInts("ANALOG", "USED", {analogChannels});
        AddReals("ANALOG", "RATE", {frameRate * static_cast<float>(analogSamplesPerChannel)});
        AddStrings("ANALOG", "LABELS", analogLabels);
        AddStrings("ANALOG", "DESCRIPTIONS", std::vector<std::string>(analogLabels.size(), "channel"));
    }
}

void C3dWriter::AddEvents(const std::vector<TrialEvent>& events) {
    std::vector<std::string> contexts, labels;
    std::vector<float> times;
    for (const auto& e : events) {
        contexts.push_back(e.context);
        labels.push_back(e.label);
        // Two reals per event match the {2, n} dimensions: the minutes stay 0 and the full time
        // goes into seconds, so 75.5 s is stored as 0, 75.5.
        times.push_back(0.0f);
        times.push_back(e.seconds);
    }
    AddInts("EVENT", "USED", {static_cast<int16_t>(events.size())});
    AddStrings("EVENT", "CONTEXTS", contexts);
    AddStrings("EVENT", "LABELS", labels);
    AddReals("EVENT", "TIMES", times, {2, static_cast<uint8_t>(events.size())});
}

std::vector<uint8_t> C3dWriter::Build(Layout* layout) const {
    // Parameter section: four start bytes, then every group, then its parameters.
    std::vector<uint8_t> section = {1, 0x50, 0, static_cast<uint8_t>(processor)};
    // Writes one group or parameter record; a null parameter makes it a group record, which lacks
    // type, dimensions and values. A locked record carries its name length negated.
    auto appendRecord = [&](const std::string& name, int8_t id, bool locked, const Parameter* parameter,
                            const std::string& description) {
        const auto nameLength = static_cast<int8_t>(name.size());
        section.push_back(static_cast<uint8_t>(locked ? -nameLength : nameLength));
        section.push_back(static_cast<uint8_t>(id));
        section.insert(section.end(), name.begin(), name.end());
        const std::size_t offsetField = section.size();
        section.resize(section.size() + 2);
        if (parameter) {
            section.push_back(static_cast<uint8_t>(parameter->dataType));
            section.push_back(static_cast<uint8_t>(parameter->dimensions.size()));
            section.insert(section.end(), parameter->dimensions.begin(), parameter->dimensions.end());
            section.insert(section.end(), parameter->values.begin(), parameter->values.end());
        }
        section.push_back(static_cast<uint8_t>(description.size()));
        section.insert(section.end(), description.begin(), description.end());
        // The distance runs from the offset field itself to the next record: a group without
        // description gets 2 + 1 = 3, a scalar 16-bit parameter without one gets 2 + 1 + 1 + 2 + 1
        // = 7.
        PutU16(section, offsetField, static_cast<uint16_t>(section.size() - offsetField));
    };
    for (const auto& group : groups_)
        appendRecord(group.name, static_cast<int8_t>(-group.number), group.locked, nullptr, group.description);
    for (const auto& group : groups_)
        for (const auto& p : group.parameters) appendRecord(p.name, group.number, p.locked, &p, p.description);
    section.push_back(0);  // a record with ID 0 ends the chain
    section.push_back(0);
    // Rounds up to whole blocks, 513 bytes taking 2. The count goes into the third start byte,
    // which had to wait until the length was known.
    const std::size_t parameterBlocks = (section.size() + kBlock - 1) / kBlock;
    section.resize(parameterBlocks * kBlock, 0);
    section[2] = static_cast<uint8_t>(parameterBlocks);

    const std::size_t dataBlock = 2 + parameterBlocks;  // 1-based block number of the first frame
    std::vector<uint8_t> file(kBlock, 0);
    file[0] = 2;
    file[1] = 0x50;
    PutU16(file, 2, static_cast<uint16_t>(pointCount));
    PutU16(file, 4, static_cast<uint16_t>(analogChannels * analogSamplesPerChannel));
    PutU16(file, 6, static_cast<uint16_t>(firstFrame));
    PutU16(file, 8, static_cast<uint16_t>(firstFrame + frameCount - 1));
    PutU16(file, 10, static_cast<uint16_t>(maxInterpolationGap));
    std::vector<uint8_t> real;
    PutReal(real, scale);
    std::copy(real.begin(), real.end(), file.begin() + 12);
    PutU16(file, 16, static_cast<uint16_t>(dataBlock));
    PutU16(file, 18, static_cast<uint16_t>(analogSamplesPerChannel));
    real.clear();
    PutReal(real, frameRate);
    std::copy(real.begin(), real.end(), file.begin() + 20);
    PutU16(file, 298, static_cast<uint16_t>(eventDataFlag));
    PutU16(file, 300, static_cast<uint16_t>(timedEventsCount.value_or(static_cast<int16_t>(headerEvents.size()))));
    // The header has room for 18 events: times fill bytes 304 to 375, switches 376 to 393 and
    // labels 396 to 467.
    for (std::size_t i = 0; i < headerEvents.size() && i < 18; ++i) {
        real.clear();
        PutReal(real, headerEvents[i].time);
        std::copy(real.begin(), real.end(), file.begin() + 304 + 4 * i);
        file[376 + i] = headerEvents[i].displaySwitch;
        std::string label = headerEvents[i].label.substr(0, 4);
        label.resize(4, ' ');
        std::copy(label.begin(), label.end(), file.begin() + 396 + 4 * i);
    }
    if (layout) {
        layout->parameterOffset = file.size();
        layout->firstRecordOffset = file.size() + 4;
        layout->dataOffset = file.size() + section.size();
    }
    file.insert(file.end(), section.begin(), section.end());

    const bool integers = scale > 0;
    const std::size_t pointValues = static_cast<std::size_t>(frameCount) * pointCount * 4;
    const std::size_t analogValues = static_cast<std::size_t>(frameCount) * analogChannels * analogSamplesPerChannel;
    file.reserve(file.size() + (pointValues + analogValues) * (integers ? 2 : 4) + kBlock);
    auto putValue = [&](float value, bool scaled) {
        if (integers) {
            // In integer files only coordinates are divided by scale: 123.4 at scale 0.1 is stored
            // as 1234. Clamping before the cast keeps large values at the 16-bit limit: 5000 gives
            // 50000, stored as 32767.
            const float stored = scaled ? value / scale : value;
            Append16(file, static_cast<int16_t>(std::lround(std::clamp(stored, -32768.0f, 32767.0f))));
        } else {
            PutReal(file, value);
        }
    };
    const std::size_t pointsPerFrame = static_cast<std::size_t>(pointCount) * 4;
    const std::size_t analogPerFrame = static_cast<std::size_t>(analogChannels) * analogSamplesPerChannel;
    // Each frame is its points followed by its analog samples. Missing input is written as zeros,
    // so frameCount decides the length and points or analog may be short or empty.
    for (int frame = 0; frame < frameCount; ++frame) {
        for (std::size_t i = 0; i < pointsPerFrame; ++i) {
            const std::size_t at = frame * pointsPerFrame + i;
            const float v = at < points.size() ? points[at] : 0.0f;
            putValue(v, i % 4 != 3);
        }
        for (std::size_t i = 0; i < analogPerFrame; ++i) {
            const std::size_t at = frame * analogPerFrame + i;
            putValue(at < analog.size() ? analog[at] : 0.0f, false);
        }
    }
    file.resize((file.size() + kBlock - 1) / kBlock * kBlock, 0);
    return file;
}

}  // namespace c3dwriter
