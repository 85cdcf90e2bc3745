#pragma once
// The point and analog data reports: every frame of one label, plain or with
// the valid stride events tagged on their frames.
//
// Each report runs in two steps. The refusal comes first and touches no
// output: when it is not empty ("point label not found", "analog label not
// found"), the caller shows that text in place of the report and leaves the
// output file alone. Otherwise the caller opens its output and runs the
// writing step with the same label text.
//
// A report holds one series and passes its rows to the sink in large pieces
// (each piece whole lines, written with noLineEnd), never one call per row.
#include <cstdint>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "text/RepeatedTexts.h"
#include "text/ReportSink.h"

namespace app {

// "the file ends at frame 694 of 1,000" (the first frame it does not hold
// whole, of the frames the header counts), or "" when it holds them all.
std::string FramesMissingText(const c3d::modKelvane& trial);

// "LKneeAngles has a sample that is not a finite number at frame 12", or "".
std::string NonFiniteText(std::string_view label, int64_t frame);
// The text for the point's or the channel's series.
std::string NonFinitePointText(const c3d::modKelvane& trial, std::string_view label);
std::string NonFiniteAnalogText(const c3d::modKelvane& trial, std::string_view label);

std::string PointDataRefusal(const c3d::modKelvane& trial, std::string_view label);
std::string AnalogDataRefusal(const c3d::modKelvane& trial, std::string_view label);

// tagEvents: the report that puts each frame's 17-character event tag in front of its rows.
void WritePointData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out);
void WriteAnalogData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out);

// The file's number of the i-th frame of a series (FirstPointFrameNumber + i - 1).
int32_t FrameNumber(const c3d::modKelvane& trial, int i);

// The 17-character tag of a frame's event; blanks when it has none.
std::string_view EventTag(c3d::EventTypeCode eventType, c3d::SideCode eventSide);

// The rows of one frame, appended to rows with their line ends. frameNumber is
// the file's number of the frame (FirstPointFrameNumber + i - 1).
void WritePointDataRow(int32_t frameNumber, const c3d::PointSample& sample, char decimalSeparator, std::string& rows);
// The rows of the analog report, appended frame by frame: the slices count the
// rows of the whole report.
class AnalogRows {
  public:
    explicit AnalogRows(char decimalSeparator, int32_t slicesBefore = 0);
    // One row per sample; with indent, the rows after the first start with 17
    // blanks, under the caller's tag.
    void Append(int32_t frameNumber, const c3d::AnalogSample& sample, bool indent, std::string& rows);
    int32_t Slice() const { return slice_; }

  private:
    char separator_;
    int32_t slice_;
    text::CountingText sliceText_;
    text::ValueTexts valueTexts_;
};

}  // namespace app
