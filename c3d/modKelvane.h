#pragma once
// The open C3D file and everything known about it. One instance holds one
// file's trial state; only OpenC3dFile writes it, everything else reads it.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "c3d/C3dRecords.h"
#include "c3d/events/EventOrigin.h"
#include "c3d/events/Strides.h"
#include "platform/FileView.h"

namespace c3d {

struct TrialState {
    platform::FileView C3dFile;
    std::string OpenC3dFileSpec;
    C3dHeader Header;
    OneBased<std::string> PointLabels;
    OneBased<std::string> AnalogLabels;
    TrialEvents Events;
    OneBased<FrameEventTag> FrameEvents;
    EventOrigin Origin;
};

using PointSeries = OneBased<PointSample>;
using AnalogSeries = OneBased<AnalogSample>;

class modKelvane {
  public:
    // Open and close.
    OpenResult OpenC3dFile(const std::string& path);
    void CloseC3dFile();
    bool IsOpen() const { return state_.C3dFile.IsOpen(); }
    // The file is no longer what the open read: what a report made of it
    // since is not to be used, and the trial is best closed.
    bool FileChanged() const { return state_.C3dFile.Changed(); }
    const TrialState& Trial() const { return state_; }
    const C3dHeader& Header() const { return state_.Header; }
    const OneBased<std::string>& PointLabels() const { return state_.PointLabels; }
    const OneBased<std::string>& AnalogLabels() const { return state_.AnalogLabels; }

    ParamSectionHeader ReadParamSectionHeader() const;

    // Reals of the file's processor format.
    void FixRealFormat(float& value) const;
    void FixRealFormatArray(OneBased<float>& values) const;
    float ReadReal(int64_t position) const;

    // Parameter section.
    ParamRecord ReadParamRecord(int32_t position) const;
    GroupAndParam FindParameter(std::string_view groupName, std::string_view paramName) const;
    // Visits the records of the section in file order with their positions,
    // until a visit returns false, the chain ends or an empty record comes.
    // Without values a record holds its name, kind, group and next position only.
    void WalkParamSection(bool withValues, const std::function<bool(ParamRecord&, int32_t position)>& visit) const;

    // Labels and frame data.
    int FindPointLabel(std::string_view label) const;
    bool PointLabelExists(std::string_view label) const { return FindPointLabel(label) != 0; }
    int FindAnalogLabel(std::string_view label) const;
    bool AnalogLabelExists(std::string_view label) const { return FindAnalogLabel(label) != 0; }
    PointSample ReadPointFrame(int64_t position) const;
    AnalogSample ReadAnalogFrame(int64_t& position) const;
    PointSeries GetPointSeries(int pointIndex) const;
    PointSeries GetPointSeriesByLabel(std::string_view label) const;
    PointSeries GetPointSeriesWithEvents(std::string_view label) const;
    // X, Y and Z of every point in every frame, each as GetPointSeries gives
    // it: PointFrameCount x PointLabelCount x 3 values, or 0 when the file
    // could not hold that many.
    int64_t AllPointCoordinateCount() const;
    // Those values in one pass over the data section, frame after frame,
    // point after point, into coordinates (AllPointCoordinateCount() of them).
    void ReadAllPointCoordinates(std::span<float> coordinates) const;
    AnalogSeries GetAnalogSeries(int channelIndex) const;
    AnalogSeries GetAnalogSeriesByLabel(std::string_view label) const;
    AnalogSeries GetAnalogSeriesWithEvents(std::string_view label) const;

    // Gait events. The open takes those of the EVENT group; a rule of another
    // kind hands in its finished events here, with where they came from, and
    // the frame tags follow them.
    void SetEvents(TrialEvents finished, EventOrigin origin = {});

  private:
    // Without values the record holds its name, kind, group and next position only.
    ParamRecord ReadParamRecordAt(int32_t position, bool withValues) const;
    OpenResult OpenHeaderStage();
    OpenResult TrialSetupStage();
    void DetectGaitEvents();
    void BuildFrameEventList();
    std::string RemovePrefix(const std::string& label) const;

    TrialState state_;
};

// Free helpers of the module.
float DecToIeeeSingle(const uint8_t stored[4]);
int32_t UnsignedWordValue(int16_t word);
void AbsSignedByte(uint8_t& value);
void TrimInPlace(std::string& s);
// Round half to even, as the format's real-to-whole conversions do.
long long RoundHalfEven(double value);

}  // namespace c3d
