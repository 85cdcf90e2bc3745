#include "app/reports/DataReports.h"

#include "text/NumberText.h"
#include "text/Strings.h"
#include "text/WholeText.h"

namespace app {

namespace {

constexpr std::string_view kNoTag = "                 ";
constexpr std::string_view kGap = "  ";

// The patterns of the rows, prepared once for the many rows of a series.
const text::NumberPattern& TimePattern() {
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
    return int32_t{trial.Header().FirstPointFrameNumber} + i - 1;
}

std::string PointDataRefusal(const c3d::modKelvane& trial, std::string_view label) {
    return trial.PointLabelExists(label) ? "" : "point label not found";
}

std::string AnalogDataRefusal(const c3d::modKelvane& trial, std::string_view label) {
    return trial.AnalogLabelExists(label) ? "" : "analog label not found";
}

std::string_view EventTag(c3d::EventTypeCode eventType, c3d::SideCode eventSide) {
    if (eventType == c3d::EventTypeCode::Other) return kNoTag;
    const bool left = eventSide == c3d::SideCode::Left;
    if (eventType == c3d::EventTypeCode::FootStrike) return left ? "Left  Foot Strike" : "Right Foot Strike";
    return left ? "Left  Foot Off   " : "Right Foot Off   ";
}

void WritePointDataRow(int32_t frameNumber, const c3d::PointSample& sample, char decimalSeparator, std::string& rows) {
    rows += kGap;
    text::AppendWholeText(rows, frameNumber, 3);
    AppendPattern(rows, sample.Time, TimePattern(), decimalSeparator);
    AppendPattern(rows, sample.X, CoordinatePattern(), decimalSeparator);
    AppendPattern(rows, sample.Y, CoordinatePattern(), decimalSeparator);
    AppendPattern(rows, sample.Z, CoordinatePattern(), decimalSeparator);
    rows += text::kLineEnd;
}

void WriteAnalogDataRows(int32_t& slice, int32_t frameNumber, const c3d::AnalogSample& sample, bool indent,
                         char decimalSeparator, std::string& rows) {
    const std::string frame = text::WholeText(frameNumber, 3);
    const std::string time = TimePattern().Text(sample.Time, decimalSeparator);
    for (int s = 1; s <= sample.Values.Count(); ++s) {
        if (indent && s > 1) rows += kNoTag;
        ++slice;
        rows += kGap;
        rows += frame;
        rows += kGap;
        text::AppendWholeText(rows, slice, 4);
        rows += kGap;
        rows += time;
        AppendPattern(rows, sample.Values(static_cast<std::size_t>(s)), AnalogValuePattern(), decimalSeparator);
        rows += text::kLineEnd;
    }
}

void WritePointData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out) {
    const c3d::PointSeries series =
        tagEvents ? trial.GetPointSeriesWithEvents(label) : trial.GetPointSeriesByLabel(label);
    WriteLabelLine(label, out);
    out.WriteLine(tagEvents ? "All point data for label (PIG Event, Number, Time, X, Y, Z  [Sagittal{X or Y}, "
                              "Coronal{X or Y}, Axial{Z} for angles OR side-to-side{X or Y}, forward-backward{X "
                              "or Y}, vertical for points{Z}]):"
                            : "All point data for label (Number, Time, X, Y, Z [Sagittal{X or Y}, Coronal{X or "
                              "Y}, Axial{Z} for angles OR side-to-side{X or Y}, forward-backward{X or Y}, "
                              "vertical for points{Z}]):");
    const char separator = text::UserDecimalSeparator();
    text::PieceBatcher pieces(out);
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::PointSample& sample = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        if (tagEvents) rows += EventTag(sample.EventType, sample.EventSide);
        WritePointDataRow(FrameNumber(trial, i), sample, separator, rows);
        pieces.PassWhenFull();
    }
    pieces.Lines() += text::kLineEnd;  // the closing empty line
}

void WriteAnalogData(const c3d::modKelvane& trial, std::string_view label, bool tagEvents, text::ReportSink& out) {
    // The untagged report reads the same series and leaves its tags unshown.
    const c3d::AnalogSeries series = trial.GetAnalogSeriesWithEvents(label);
    WriteLabelLine(label, out);
    out.WriteLine("All analog data for label (Frame, Slice, Time, Value):");
    const char separator = text::UserDecimalSeparator();
    text::PieceBatcher pieces(out);
    int32_t slice = 0;
    for (int i = 1; i <= series.Count(); ++i) {
        const c3d::AnalogSample& sample = series(static_cast<std::size_t>(i));
        std::string& rows = pieces.Lines();
        if (tagEvents) rows += EventTag(sample.EventType, sample.EventSide);
        WriteAnalogDataRows(slice, FrameNumber(trial, i), sample, tagEvents, separator, rows);
        pieces.PassWhenFull();
    }
    pieces.Lines() += text::kLineEnd;
}

}  // namespace app
