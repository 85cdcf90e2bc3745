/*
 * Prints the trial's header block and the start of the parameter section, one label and value to a
 * line. Field joins the two, and the padding is part of each label, so the values line up in one
 * column. Whole numbers go through Whole; fractional ones go through the text formatters with the
 * sink's decimal separator. Stored fields come first and calculated ones follow under their own
 * heading.
 */
#include "app/reports/HeaderReports.h"

#include <string>

#include "text/NumberText.h"
#include "text/Strings.h"

namespace app {

namespace {

// Nothing is padded here: a new label must bring its own blanks, up to 35 characters in the header
// report and 20 in the parameter start.
void Field(text::ReportSink& out, const char* label, const std::string& value) {
    out.WriteLine(std::string(label) + value);
}

// Takes integer fields of differing widths through one type, so a byte-sized field prints as a
// number and not as a character.
std::string Whole(long long value) { return std::to_string(value); }

}  // namespace

void WriteHeaderInfo(const c3d::modKelvane& trial, text::ReportSink& out) {
    const c3d::C3dHeader& h = trial.Header();
    const char separator = out.DecimalSeparator();
    out.WriteLine("OpenC3dFileSpec: " + trial.Trial().OpenC3dFileSpec);
    out.WriteLine("");
    Field(out, "ParamBlockPointer:                 ", Whole(h.ParamBlockPointer));
    Field(out, "FileID:                            ", Whole(h.FileID));
    Field(out, "PointLabelCount:                   ", Whole(h.PointLabelCount));
    Field(out, "AnalogValuesPerFrame:              ", Whole(h.AnalogValuesPerFrame));
    Field(out, "FirstPointFrameNumber:             ", Whole(h.FirstPointFrameNumber));
    Field(out, "LastPointFrameNumber:              ", Whole(h.LastPointFrameNumber));
    Field(out, "MaxInterpolationGapAllowed:        ", Whole(h.MaxInterpolationGapAllowed));
    Field(out, "ScaleFactor:                       ", text::SingleText(h.ScaleFactor, separator));
    Field(out, "FirstMarkerAndAnalogBlockPointer:  ", Whole(h.FirstMarkerAndAnalogBlockPointer));
    Field(out, "AnalogSamplesPerChannel:           ", Whole(h.AnalogSamplesPerChannel));
    Field(out, "PointFrameRate:                    ", text::SingleText(h.PointFrameRate, separator));
    Field(out, "EventDataFlag:                     ", Whole(h.EventDataFlag));
    // The gait reports take their strides from trial.Trial().Events, not from these header fields.
    out.WriteLine(
        "(The following event information is the old style information, and not necessarily the PIG information.)");
    Field(out, "TimedEventsCount:                  ", Whole(h.TimedEventsCount));
    // This heading is written even for a count of zero or less, when no event line follows. A
    // count of 40 gives 18 lines.
    out.WriteLine("Event numbers, times, display switches, and labels");
    // The header has room for 18 events, whatever its count says.
    for (int i = 1; i <= h.TimedEventsCount && i <= c3d::kHeaderEventSlots; ++i) {
        // Blanks around a label are trimmed, and the quotes keep an empty label visible as ''.
        out.WriteLine("  " + text::PatternText(i, "00", separator) + "  " +
                      text::PatternText(h.EventTimes(i), "###0.0000", separator) + "  " +
                      Whole(h.EventDisplaySwitches(i)) + "  '" + text::Trim(h.EventLabels(i)) + "'");
    }
    // Reserved areas may hold bytes that are not printable, so they are shown in hexadecimal.
    out.WriteLine("Reserved1: " + text::HexDump(h.Reserved1));
    out.WriteLine("Reserved2: " + text::HexDump(h.Reserved2));
    out.WriteLine("Reserved3: " + text::HexDump(h.Reserved3));
    out.WriteLine("Reserved4: " + text::HexDump(h.Reserved4));
    out.WriteLine("");
    out.WriteLine("  --Extra calculated stuff--");
    Field(out, "AnalogChannelsCount:               ", text::SingleText(h.AnalogChannelsCount, separator));
    Field(out, "AnalogFrameRate:                   ", text::SingleText(h.AnalogFrameRate, separator));
    Field(out, "SeekPtrForFirstC3dParam:           ", Whole(h.SeekPtrForFirstC3dParam));
    Field(out, "SeekPtrForFirstFrameData:          ", Whole(h.SeekPtrForFirstFrameData));
    Field(out, "ProcessorType (0=Intel IEEE):      ", Whole(h.ProcessorType));
    Field(out, "DataStoredAsIntegerOrSingle:       ", Whole(h.DataStoredAsIntegerOrSingle));
    Field(out, "PointFrameCount:                   ", Whole(h.PointFrameCount));
    Field(out, "ElapsedTimeOfWalk:                 ", text::SingleText(h.ElapsedTimeOfWalk, separator));
    Field(out, "WalkStartTime:                     ", text::SingleText(h.WalkStartTime, separator));
    Field(out, "WalkEndTime:                       ", text::SingleText(h.WalkEndTime, separator));
    // The step is a small fraction, about 0.00833 at 120 frames a second, so the pattern allows up
    // to ten decimals and asks for at least one.
    Field(out,
          "TimeBetweenFrames:                 ", text::PatternText(h.TimeBetweenFrames, "0.0#########", separator));
    out.WriteLine("");
}

// Works on the record alone and needs no trial. The processor type goes out as its stored number,
// and no empty line closes the block.
void WriteParameterHeader(const c3d::ParamSectionHeader& start, text::ReportSink& out) {
    Field(out, "ParamBlockPointer:  ", Whole(start.ParamBlockPointer));
    Field(out, "RecordID:           ", Whole(start.RecordID));
    Field(out, "ParamBlockCount:    ", Whole(start.ParamBlockCount));
    Field(out, "ProcessorType:      ", Whole(start.ProcessorType));
}

}  // namespace app
