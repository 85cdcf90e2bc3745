// Label lookup and the frame data of one point or one analog channel. Every
// value is read from the file view at its own position; the view holds the
// whole file in memory, so a series costs no system call per value and
// decodes nothing but the label asked for.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

namespace {

// Where the values of the data section lie. Lengths and positions are 64-bit:
// a frame may be longer than 32767 bytes and a long trial may pass 2 GB.
struct DataLayout {
    int64_t first = 0;        // position of frame 1
    int64_t frameLength = 0;  // F
    int64_t width = 0;        // w: 2 for integers, 4 for reals
    int64_t sampleStep = 0;   // R: bytes from one sample of a channel to its next
    bool integers = false;
    bool dec = false;            // reals in DEC format
    float scale = 0;             // applied to integer coordinates
    double secondsPerFrame = 0;  // 1 / PointFrameRate, in double as the frame times take it
    double walkStart = 0;
    int64_t framesHeld = 0;  // the frames the file holds whole; those after them read as zeros
};

DataLayout LayoutOf(const C3dHeader& h, int64_t fileSize) {
    DataLayout d;
    d.integers = h.DataStoredAsIntegerOrSingle == 1;
    d.dec = h.ProcessorType == kProcessorDec;
    d.scale = h.ScaleFactor;
    d.first = h.SeekPtrForFirstFrameData;
    d.width = d.integers ? 2 : 4;
    // A negative analog count holds no values: the frame is never shorter than its points.
    const int64_t analogValues = std::max<int64_t>(h.AnalogValuesPerFrame, 0);
    d.frameLength = 4 * d.width * h.PointLabelCount + d.width * analogValues;
    d.sampleStep = RoundHalfEven(static_cast<double>(h.AnalogChannelsCount) * static_cast<double>(d.width));
    d.secondsPerFrame = 1.0 / static_cast<double>(h.PointFrameRate);
    d.walkStart = static_cast<double>(h.WalkStartTime);
    const int64_t frames = std::max<int64_t>(h.PointFrameCount, 0);
    d.framesHeld =
        d.frameLength > 0 ? std::clamp<int64_t>((fileSize - (d.first - 1)) / d.frameLength, 0, frames) : frames;
    return d;
}

// 1-based frame of a position in the data section; 0 when the file has no frame layout.
int64_t FrameOf(const DataLayout& d, int64_t position) {
    return d.frameLength > 0 ? (position - d.first) / d.frameLength + 1 : 0;
}

float FrameTime(const DataLayout& d, int64_t frame) {
    return static_cast<float>(static_cast<double>(frame - 1) * d.secondsPerFrame + d.walkStart);
}

// One stored word as it stands: the signed little-endian integer, or the real
// converted from its processor format.
float WordValue(const DataLayout& d, const uint8_t* word) {
    if (d.integers) return static_cast<float>(static_cast<int16_t>(word[0] | (word[1] << 8)));
    if (d.dec) return DecToIeeeSingle(word);
    float value;
    std::memcpy(&value, word, 4);
    return value;
}

float WordAt(const modKelvane& trial, const DataLayout& d, int64_t position) {
    uint8_t word[4];
    trial.Trial().C3dFile.Read(position, word, static_cast<std::size_t>(d.width));
    return WordValue(d, word);
}

float Coordinate(const DataLayout& d, const uint8_t* word) {
    const float stored = WordValue(d, word);
    return d.integers ? static_cast<float>(static_cast<double>(stored) * static_cast<double>(d.scale)) : stored;
}

PointSample DecodePoint(const modKelvane& trial, const DataLayout& d, int64_t position, int64_t frame, int64_t point) {
    const C3dHeader& h = trial.Header();
    uint8_t words[16];  // X, Y, Z and the residual word
    trial.Trial().C3dFile.Read(position, words, static_cast<std::size_t>(4 * d.width));
    PointSample s;
    s.X = Coordinate(d, words);
    s.Y = Coordinate(d, words + d.width);
    s.Z = Coordinate(d, words + 2 * d.width);
    s.Residual = WordValue(d, words + 3 * d.width);
    if (frame > d.framesHeld)
        s.State = SampleState::NotInFile;
    else if (s.Residual < 0)
        s.State = SampleState::NegativeResidual;
    else if (!std::isfinite(s.X) || !std::isfinite(s.Y) || !std::isfinite(s.Z))
        s.State = SampleState::NotFinite;
    s.Time = FrameTime(d, frame);
    s.NextFramePosition = frame == h.PointFrameCount ? 0 : position + d.frameLength;
    s.NextPointPosition = point == h.PointLabelCount ? 0 : position + 4 * d.width;
    return s;
}

// The channel's samples of one frame, the first at the position; the position
// is left past the last sample read.
AnalogSample DecodeAnalog(const modKelvane& trial, const DataLayout& d, int64_t& position, int64_t frame) {
    const C3dHeader& h = trial.Header();
    AnalogSample s;
    s.Values.Resize(static_cast<std::size_t>(std::max<int16_t>(h.AnalogSamplesPerChannel, 0)));
    s.NextFramePosition = frame == h.PointFrameCount ? 0 : position + d.frameLength;
    s.Time = FrameTime(d, frame);
    for (float& value : s.Values) {
        value = WordAt(trial, d, position);
        position += d.sampleStep;
    }
    return s;
}

// Later tags overwrite earlier ones on a shared frame; a tag off the series is ignored.
template <typename Sample>
void ApplyFrameEvents(const OneBased<FrameEventTag>& tags, OneBased<Sample>& series) {
    for (const FrameEventTag& tag : tags) {
        if (!series.Has(tag.Frame)) continue;
        Sample& s = series(static_cast<std::size_t>(tag.Frame));
        s.EventType = tag.EventType;
        s.EventSide = tag.EventSide;
    }
}

int FindLabel(const OneBased<std::string>& labels, long long count, std::string_view label) {
    const std::string key = text::NameKey(label);
    const long long n = std::min<long long>(count, labels.Count());
    for (long long i = 1; i <= n; ++i)
        if (text::Upper(labels(static_cast<std::size_t>(i))) == key) return static_cast<int>(i);
    return 0;
}

}  // namespace

int modKelvane::FindPointLabel(std::string_view label) const {
    return FindLabel(state_.PointLabels, state_.Header.PointLabelCount, label);
}

int modKelvane::FindAnalogLabel(std::string_view label) const {
    return FindLabel(state_.AnalogLabels, RoundHalfEven(static_cast<double>(state_.Header.AnalogChannelsCount)), label);
}

int64_t FirstNonFiniteFrame(const PointSeries& series) {
    int64_t frame = 0;
    for (const PointSample& s : series) {
        ++frame;
        if (!std::isfinite(s.X) || !std::isfinite(s.Y) || !std::isfinite(s.Z)) return frame;
    }
    return 0;
}

int64_t FirstNonFiniteFrame(const AnalogSeries& series) {
    int64_t frame = 0;
    for (const AnalogSample& s : series) {
        ++frame;
        for (const float value : s.Values)
            if (!std::isfinite(value)) return frame;
    }
    return 0;
}

int64_t modKelvane::FramesInFile() const { return LayoutOf(state_.Header, state_.C3dFile.Size()).framesHeld; }

PointSample modKelvane::ReadPointFrame(int64_t position) const {
    const DataLayout d = LayoutOf(state_.Header, state_.C3dFile.Size());
    if (d.frameLength <= 0) return PointSample{};
    const int64_t point = ((position - d.first) % d.frameLength) / (4 * d.width) + 1;
    return DecodePoint(*this, d, position, FrameOf(d, position), point);
}

AnalogSample modKelvane::ReadAnalogFrame(int64_t& position) const {
    const DataLayout d = LayoutOf(state_.Header, state_.C3dFile.Size());
    return DecodeAnalog(*this, d, position, FrameOf(d, position));
}

PointSeries modKelvane::GetPointSeries(int pointIndex) const {
    const C3dHeader& h = state_.Header;
    if (pointIndex < 1 || pointIndex > h.PointLabelCount || h.PointFrameCount < 1) return {};
    const DataLayout d = LayoutOf(h, state_.C3dFile.Size());
    PointSeries series(static_cast<std::size_t>(h.PointFrameCount));
    int64_t position = d.first + (pointIndex - 1) * 4 * d.width;
    for (int64_t frame = 1; frame <= h.PointFrameCount; ++frame, position += d.frameLength) {
        series(static_cast<std::size_t>(frame)) = DecodePoint(*this, d, position, frame, pointIndex);
    }
    return series;
}

PointSeries modKelvane::GetPointSeriesByLabel(std::string_view label) const {
    return GetPointSeries(FindPointLabel(label));
}

PointSeries modKelvane::GetPointSeriesWithEvents(std::string_view label) const {
    PointSeries series = GetPointSeriesByLabel(label);
    ApplyFrameEvents(state_.FrameEvents, series);
    return series;
}

int64_t modKelvane::AllPointCoordinateCount() const {
    const C3dHeader& h = state_.Header;
    if (h.PointLabelCount < 1 || h.PointFrameCount < 1) return 0;
    // Each value takes at least two bytes of a file that holds its data.
    const int64_t values = int64_t{h.PointFrameCount} * h.PointLabelCount * 3;
    return values <= state_.C3dFile.Size() ? values : 0;
}

void modKelvane::ReadAllPointCoordinates(std::span<float> coordinates) const {
    const C3dHeader& h = state_.Header;
    if (coordinates.size() != static_cast<std::size_t>(AllPointCoordinateCount()) || coordinates.empty()) return;
    const DataLayout d = LayoutOf(h, state_.C3dFile.Size());
    const int64_t pointLength = 4 * d.width;
    std::vector<uint8_t> frame(static_cast<std::size_t>(pointLength * h.PointLabelCount));
    float* out = coordinates.data();
    int64_t position = d.first;
    for (int64_t k = 1; k <= h.PointFrameCount; ++k, position += d.frameLength) {
        state_.C3dFile.Read(position, frame.data(), frame.size());
        for (const uint8_t* point = frame.data(); point != frame.data() + frame.size(); point += pointLength) {
            if (!d.integers && !d.dec) {
                std::memcpy(out, point, 3 * sizeof(float));  // IEEE reals, as they are
                out += 3;
            } else {
                for (int axis = 0; axis < 3; ++axis) *out++ = Coordinate(d, point + axis * d.width);
            }
        }
    }
}

AnalogSeries modKelvane::GetAnalogSeries(int channelIndex) const {
    const C3dHeader& h = state_.Header;
    if (!(channelIndex >= 1 && static_cast<float>(channelIndex) <= h.AnalogChannelsCount) || h.PointFrameCount < 1)
        return {};
    // A file that holds its data has more bytes than the series has values:
    // each sample of a frame stores w x AnalogChannelsCount bytes, and a
    // labelled channel means more than half a channel. A header that promises
    // more values than that is not read.
    const int64_t values = int64_t{h.PointFrameCount} * std::max<int16_t>(h.AnalogSamplesPerChannel, 0);
    if (values > state_.C3dFile.Size()) return {};
    const DataLayout d = LayoutOf(h, state_.C3dFile.Size());
    AnalogSeries series(static_cast<std::size_t>(h.PointFrameCount));
    const int64_t firstSample = d.first + 4 * d.width * h.PointLabelCount + (channelIndex - 1) * d.width;
    for (int64_t frame = 1; frame <= h.PointFrameCount; ++frame) {
        int64_t position = firstSample + (frame - 1) * d.frameLength;
        series(static_cast<std::size_t>(frame)) = DecodeAnalog(*this, d, position, frame);
    }
    return series;
}

AnalogSeries modKelvane::GetAnalogSeriesByLabel(std::string_view label) const {
    return GetAnalogSeries(FindAnalogLabel(label));
}

AnalogSeries modKelvane::GetAnalogSeriesWithEvents(std::string_view label) const {
    AnalogSeries series = GetAnalogSeriesByLabel(label);
    ApplyFrameEvents(state_.FrameEvents, series);
    return series;
}

}  // namespace c3d
