#pragma once
// Records of the open C3D file: the header, parameter records and the trial
// state. Lists that the file counts from 1 are held in OneBased containers so
// an index means what the file means by it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "c3d/OneBased.h"

namespace c3d {

// Open result codes, in the order the open checks them: 1, 2, 3, 7, 8, 4, 5, 6.
// kOpenFileChanged comes from no check: the file changed while the open read
// it. A trial whose file changes after the open is in that state too. A
// function that returns one must not have it ignored.
enum [[nodiscard]] OpenResult : int{
    kOpenOk = 0,       kOpenFileError = 1,     kOpenNotC3d = 2,   kOpenBadProcessor = 3, kOpenSeveralSubjects = 4,
    kOpenBadScale = 5, kOpenNoPointLabels = 6, kOpenNoFrames = 7, kOpenNoFrameRate = 8,  kOpenFileChanged = 9,
};

// The message shown for a non-zero open result; "" for 0 or an unknown code.
const char* OpenResultMessage(OpenResult code);

inline constexpr uint8_t kProcessorIntel = 84;
inline constexpr uint8_t kProcessorDec = 85;

struct C3dHeader {
    // Stored fields, in file order.
    uint8_t ParamBlockPointer = 0;
    uint8_t FileID = 0;
    int16_t PointLabelCount = 0;
    int16_t AnalogValuesPerFrame = 0;
    int16_t FirstPointFrameNumber = 0;
    int16_t LastPointFrameNumber = 0;
    int16_t MaxInterpolationGapAllowed = 0;
    float ScaleFactor = 0;
    int16_t FirstMarkerAndAnalogBlockPointer = 0;
    int16_t AnalogSamplesPerChannel = 0;
    float PointFrameRate = 0;
    std::string Reserved1;  // 274 bytes
    int16_t EventDataFlag = 0;
    int16_t TimedEventsCount = 0;
    std::string Reserved2;                   // 2 bytes
    OneBased<float> EventTimes;              // 18
    OneBased<uint8_t> EventDisplaySwitches;  // 18
    std::string Reserved3;                   // 2 bytes
    OneBased<std::string> EventLabels;       // 18 texts of 4 characters
    std::string Reserved4;                   // 44 bytes

    // Calculated fields.
    float AnalogChannelsCount = 0;
    float AnalogFrameRate = 0;
    int32_t SeekPtrForFirstC3dParam = 0;
    int32_t SeekPtrForFirstFrameData = 0;
    uint8_t ProcessorType = 0;
    uint8_t DataStoredAsIntegerOrSingle = 0;
    int32_t PointFrameCount = 0;
    bool UsesPrefixes = false;
    std::string LabelPrefix;
    float ElapsedTimeOfWalk = 0;
    float WalkStartTime = 0;
    float WalkEndTime = 0;
    float TimeBetweenFrames = 0;
};

inline constexpr int kHeaderEventSlots = 18;

// Where each stored header field starts: 1-based byte positions in the first
// block of the file. Each event slot takes 4 bytes of time, 1 byte of display
// switch and 4 characters of label, in three runs of kHeaderEventSlots.
struct HeaderPosition {
    static constexpr int64_t ParamBlockPointer = 1;
    static constexpr int64_t FileID = 2;
    static constexpr int64_t PointLabelCount = 3;
    static constexpr int64_t AnalogValuesPerFrame = 5;
    static constexpr int64_t FirstPointFrameNumber = 7;
    static constexpr int64_t LastPointFrameNumber = 9;
    static constexpr int64_t MaxInterpolationGapAllowed = 11;
    static constexpr int64_t ScaleFactor = 13;
    static constexpr int64_t FirstMarkerAndAnalogBlockPointer = 17;
    static constexpr int64_t AnalogSamplesPerChannel = 19;
    static constexpr int64_t PointFrameRate = 21;
    static constexpr int64_t Reserved1 = 25;
    static constexpr int64_t EventDataFlag = 299;
    static constexpr int64_t TimedEventsCount = 301;
    static constexpr int64_t Reserved2 = 303;
    static constexpr int64_t EventTimes = 305;
    static constexpr int64_t EventDisplaySwitches = 377;
    static constexpr int64_t Reserved3 = 395;
    static constexpr int64_t EventLabels = 397;
    static constexpr int64_t Reserved4 = 469;
};

struct ParamSectionHeader {
    uint8_t ParamBlockPointer = 0;
    uint8_t RecordID = 0;
    uint8_t ParamBlockCount = 0;
    uint8_t ProcessorType = 0;
};

inline constexpr uint8_t kKindNone = 0;
inline constexpr uint8_t kKindGroup = 1;
inline constexpr uint8_t kKindParameter = 2;

inline constexpr uint8_t kTypeChar = 255;
inline constexpr uint8_t kTypeByte = 1;
inline constexpr uint8_t kTypeInt = 2;
inline constexpr uint8_t kTypeReal = 4;

// The strings of a character parameter end to end in one buffer, as the file
// stores them (each of one length); each reads without its leading and
// trailing blanks. One buffer rather than one object per string: a record of
// millions of 1-character strings costs no more than the file holds.
class CharStrings {
  public:
    CharStrings() = default;
    CharStrings(std::string bytes, std::size_t length) : bytes_(std::move(bytes)), length_(length) {}
    std::size_t size() const { return length_ == 0 ? 0 : bytes_.size() / length_; }
    bool empty() const { return size() == 0; }
    // String k (from 0), trimmed; valid while the record lives.
    std::string_view operator[](std::size_t k) const;

    class Iterator {
      public:
        Iterator(const CharStrings& strings, std::size_t k) : strings_(&strings), k_(k) {}
        std::string_view operator*() const { return (*strings_)[k_]; }
        Iterator& operator++() {
            ++k_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return k_ == other.k_; }

      private:
        const CharStrings* strings_;
        std::size_t k_;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

  private:
    std::string bytes_;
    std::size_t length_ = 0;
};

struct ParamRecord {
    uint8_t NameLength = 0;
    uint8_t GroupNumber = 0;
    std::string Name;
    int16_t NextOffset = 0;
    uint8_t DataType = 0;
    uint8_t DimensionCount = 0;
    // 7 entries for numbers, 6 for characters (the string length kept apart).
    std::vector<uint8_t> Dimensions;
    int32_t StringLength = 0;
    // Values of the record's type, the first index varying fastest.
    CharStrings CharValues;
    std::vector<uint8_t> ByteValues;
    std::vector<int16_t> IntValues;
    std::vector<float> RealValues;
    uint8_t DescriptionLength = 0;
    std::string Description;
    uint8_t Kind = kKindNone;
    int32_t NextPosition = 0;
    bool Locked = false;

    // Dimension d (1-based); 1 beyond those kept.
    int Dimension(int d) const { return (d >= 1 && d <= static_cast<int>(Dimensions.size())) ? Dimensions[d - 1] : 1; }
    // Flat index of the 1-based indices (first fastest), or -1 when any is out of range.
    long FlatIndex(const std::vector<int>& indices) const;
    // Visits every index of the first `dimensions` dimensions in listing
    // order, the first index outermost and the last changing fastest, with
    // the flat index of the stored values; nothing when the values the record
    // holds are not exactly that many.
    void ForEachInListingOrder(
        int dimensions, std::size_t valueCount,
        const std::function<void(const std::array<int, 7>& index, std::size_t flat)>& visit) const;
    // The value at the first index i of the first dimension, the rest 1: the
    // i-th label of a list, or the first value for i = 1. nullptr when absent.
    std::optional<std::string_view> CharAt(int i) const;
    const int16_t* IntAt(int i) const;
    const float* RealAt(int i) const;
};

// Both records non-empty: the lookup found the group and the parameter.
struct GroupAndParam {
    ParamRecord Group;
    ParamRecord Param;
    bool Found() const { return Group.GroupNumber != 0 && Param.GroupNumber != 0; }
};

// Gait events and strides, filled when a file opens.
// The codes are the numbers the format and the reports use.
enum class SideCode : int32_t { None = 0, Left = 1, Right = 2 };
enum class EventTypeCode : int32_t { Other = 0, FootStrike = 1, FootOff = 2 };

// "Left", "Right", or "None" for any other code: the reports', the CSV tables'
// and the GCD files' word for a side.
std::string SideName(SideCode side);
// "Foot Strike", "Foot Off", or "Other" for any other code.
std::string EventTypeName(EventTypeCode type);

struct GaitEvent {
    SideCode Side = SideCode::None;
    EventTypeCode Type = EventTypeCode::Other;
    float Time = 0;
};

struct ValidStride {
    SideCode Side = SideCode::None;
    int32_t Number = 0;
    float StartStrikeTime = 0;
    float OppositeFootOffTime = 0;
    float OppositeFootStrikeTime = 0;
    float SameFootOffTime = 0;
    float StopStrikeTime = 0;
};

struct TrialEvents {
    int32_t TotalCount = 0;
    int32_t SidedStrikeOffCount = 0;
    int32_t SidedGeneralCount = 0;
    int32_t NonSidedCount = 0;
    OneBased<GaitEvent> SidedStrikeOffEvents;
    OneBased<GaitEvent> SidedGeneralEvents;
    OneBased<GaitEvent> NonSidedEvents;
    int32_t ValidStrideCount = 0;
    OneBased<ValidStride> ValidStrides;
    int32_t StrideEventCount = 0;
    OneBased<GaitEvent> StrideEvents;
};

struct FrameEventTag {
    int32_t Frame = 0;
    SideCode EventSide = SideCode::None;
    EventTypeCode EventType = EventTypeCode::Other;
};

// Whether a point sample holds a measured value, and if not, why. The
// reports print every sample as stored; pictures and tables leave the
// others out. Valid is the only state that holds a measured value.
enum class SampleState : uint8_t {
    Valid = 0,
    // The fourth word of the point record is negative (as a 16-bit integer,
    // or as the real that files of reals store it as): the writer marks a
    // point it did not see or could not compute so.
    NegativeResidual,
    // X, Y or Z is not a finite number (NaN, infinity): no measurement is.
    NotFinite,
    // The frame lies past the end of a file cut short: it reads as zeros.
    NotInFile,
};

// File positions of the frame data are 64-bit: a long trial with wide frames
// runs past what 32 bits can address.
struct PointSample {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float Time = 0;
    int64_t NextFramePosition = 0;
    int64_t NextPointPosition = 0;
    EventTypeCode EventType = EventTypeCode::Other;
    SideCode EventSide = SideCode::None;
    // The fourth word as stored (an integer's value, or the real), read in
    // the same pass as X, Y and Z, and the state it gives.
    float Residual = 0;
    SampleState State = SampleState::Valid;
    bool Valid() const { return State == SampleState::Valid; }
};

struct AnalogSample {
    OneBased<float> Values;
    float Time = 0;
    int64_t NextFramePosition = 0;
    EventTypeCode EventType = EventTypeCode::Other;
    SideCode EventSide = SideCode::None;
};

}  // namespace c3d
