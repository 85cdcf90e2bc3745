/*
 * Writes the text reports of one point or analog label, and supplies the frame numbers that the
 * CSV tables use as well. A caller asks for the refusal first and runs the writer only when that
 * text is empty, since the writers fetch the series without checking the label. The writer then
 * prints the label and column headings and adds the rows frame by frame to a PieceBatcher. The
 * decimal separator comes from the sink, so the rows follow its setting.
 */
#include "app/reports/DataReports.h"

#include "text/NumberText.h"
#include "text/Strings.h"
#include "text/WholeText.h"

namespace app {

namespace {

// As wide as the texts EventTag returns, so untagged rows and the further rows of a tagged analog
// frame line up with tagged ones.
constexpr std::string_view kNoTag = "                 ";
constexpr std::string_view kGap = "  ";

// The patterns of the rows, prepared once for the many rows of a series.
const text::NumberPattern& TimePattern() {
    // Built on the first call and kept for the rest of the run, so the pattern text isn't prepared
    // again for each row.
    static const text::NumberPattern pattern("00.00000");
    return pattern;
}
const text::NumberPattern& CoordinatePattern() {
    static const text::NumberPattern pattern("0000.0000");
    return pattern;
}
const text::NumberPattern& AnalogValuePattern() {
    static const text::NumberPattern pattern("0.00000000");
    return pattern;
}

void AppendPattern(std::string& rows, double value, const text::NumberPattern& pattern, char separator) {
    rows += kGap;
    pattern.Append(rows, value, separator);
}

void WriteLabelLine(std::string_view label, text::ReportSink& out) {
    out.WriteLine("Label: '" + text::Trim(label) + "'");
}

}  // namespace

int32_t FrameNumber(const c3d::modKelvane& trial, int i) {
    // With a first frame of 101, i = 1 gives 101 and i = 10 gives 110. The braces let only a
    // conversion without narrowing compile, so the header's number can't lose digits here.
    return int32_t{trial.Header().FirstPointFrameNumber} + i - 1;
}

// An empty text means the report may be written.
std::string PointDataRefusal(const c3d::modKelvane& trial, std::string_view label) {
    return trial.PointLabelExists(label) ? "" : "point label not found";
}

std::string AnalogDataRefusal(const c3d::modKelvane& trial, std::string_view label) {
    return trial.AnalogLabelExists(label) ? "" : "analog label not found";
}

// Every type other than Other and FootStrike is shown as a foot off, and every side other than
// Left as right. A new type or side would need its own case here. The blanks inside and after the
// words bring each tag to 17 characters.
std::string_view EventTag(c3d::EventTypeCode eventType, c3d::SideCode eventSide) {
    if (eventType == c3d::EventTypeCode::Other) return kNoTag;
    const bool left = eventSide == c3d::SideCode::Left;
    if (eventType == c3d::EventTypeCode::FootStrike) return left ? "Left  Foot Strike" : "Right Foot Strike";
    return left ? "Left  Foot Off   " : "Right Foot Off   ";
}

void WritePointDataRow(int32_t frameNumber, const c3d::PointSample& sample, char decimalSeparator, std::string& rows) {
    rows += kGap;
    // The 3 is the width for the frame number, as in the analog rows.
    text::AppendWholeText(rows, frameNumber, 3);
    AppendPattern(rows, sample.Time, TimePattern(), decimalSeparator);
    AppendPattern(rows, sample.X, CoordinatePattern(), decimalSeparator);
    AppendPattern(rows, sample.Y, CoordinatePattern(), decimalSeparator);
    AppendPattern(rows, sample.Z, CoordinatePattern(), decimalSeparator);
    rows += text::kLineEnd;
}

// The counter and its text both start from slicesBefore and must advance together, once per row,
// or Slice() would no longer agree with the last printed number. The lambda captures the separator
// itself and not this, so it doesn't depend on where the object lives.
AnalogRows::AnalogRows(char decimalSeparator, int32_t slicesBefore)
    : separator_(decimalSeparator),
      slice_(slicesBefore),
      sliceText_(slicesBefore, 4),
      valueTexts_([decimalSeparator](std::string& out, float value) {
          AnalogValuePattern().Append(out, value, decimalSeparator);
      }) {}

void AnalogRows::Append(int32_t frameNumber, const c3d::AnalogSample& sample, bool indent, std::string& rows) {
    // The frame's number and time are the same on each of its rows.
    std::string head(kGap);
    text::AppendWholeText(head, frameNumber, 3);
    head += kGap;
    std::string middle(kGap);
    TimePattern().Append(middle, sample.Time, separator_);
    middle += kGap;
    for (int s = 1; s <= sample.Values.Count(); ++s) {
        // The first row has no blanks because the caller has already written the frame's tag in
        // front of it. A frame without samples adds no row, so a tag would then stand without a
        // line end.
        if (indent && s > 1) rows += kNoTag;
        ++slice_;
        rows += head;
        rows += sliceText_.Next();
        rows += middle;
        rows += valueTexts_.Text(sample.Values(static_cast<std::size_t>(s)));
        rows += text::kLineEnd;
    }
}

void WritePointData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out) {
    // Only the tagged report asks for the series with events; the row code is the same for both.
    const c3d::PointSeries series =
        tagEvents ? trial.GetPointSeriesWithEvents(label) : trial.GetPointSeriesByLabel(label);
    WriteLabelLine(label, out);
    out.WriteLine(tagEvents ? "All point data for label (PIG Event, Number, Time, X, Y, Z  [Sagittal{X or Y}, "
                              "Coronal{X or Y}, Axial{Z} for angles OR side-to-side{X or Y}, forward-backward{X "
                              "or Y}, vertical for points{Z}]):"
                            : "All point data for label (Number, Time, X, Y, Z [Sagittal{X or Y}, Coronal{X or "
                              "Y}, Axial{Z} for angles OR side-to-side{X or Y}, forward-backward{X or Y}, "
                              "vertical for points{Z}]):");
    const char separator = out.DecimalSeparator();
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::PointSample& sample = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        // The tag goes in before the row without a line end, so both form one line.
        if (tagEvents) rows += EventTag(sample.EventType, sample.EventSide);
        WritePointDataRow(FrameNumber(trial, i), sample, separator, rows);
        pieces.PassWhenFull();
    }
    // Added after the last PassWhenFull, so it goes out with the remaining rows when pieces ends.
    // A series without frames gives just the headings and this empty line.
    pieces.Lines() += text::kLineEnd;  // the closing empty line
}

void WriteAnalogData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out) {
    // The untagged report reads the same series and leaves its tags unshown.
    const c3d::AnalogSeries series = trial.GetAnalogSeriesWithEvents(label);
    WriteLabelLine(label, out);
    out.WriteLine("All analog data for label (Frame, Slice, Time, Value):");
    const char separator = out.DecimalSeparator();
    text::PieceBatcher pieces(out);
    // One object serves the whole report, because the slice numbers must run on from frame to
    // frame.
    AnalogRows analogRows(separator);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::AnalogSample& sample = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        if (tagEvents) rows += EventTag(sample.EventType, sample.EventSide);
        // tagEvents also serves as the indent: blanks under the tag are needed only when a tag was
        // written.
        analogRows.Append(FrameNumber(trial, i), sample, tagEvents, rows);
        pieces.PassWhenFull();
    }
    pieces.Lines() += text::kLineEnd;
}

}  // namespace app
