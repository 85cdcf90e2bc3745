/*
 * Prints a trial's events as text: the origin of the events if a rule gave them, the counts, the
 * three event lists and then the valid strides. Everything is read from the trial's stored state,
 * and nothing is recalculated here. Rows go to the sink line by line, with the names padded to
 * fixed widths so that the times stand in columns.
 */
#include "app/reports/EventReport.h"

#include <algorithm>

#include "gait/clsGcdCalcs.h"
#include "text/NumberText.h"
#include "text/Strings.h"
#include "text/WholeText.h"

namespace app {

namespace {

void WriteEventList(std::string_view heading, const c3d::OneBased<c3d::GaitEvent>& events, int count, char separator,
                    text::ReportSink& out) {
    out.WriteLine(heading);
    // The printed count and the number of lines can differ: the loop also ends where the list
    // holds no further entry.
    for (int i = 1; i <= count && events.Has(i); ++i) {
        const c3d::GaitEvent& e = events(static_cast<std::size_t>(i));
        out.WriteLine("    " + PadRight(c3d::SideName(e.Side) + " " + c3d::EventTypeName(e.Type), 20) + "  " +
                      text::PatternText(e.Time, "00.00000", separator));
    }
    out.WriteLine("");
}

// The times follow the order of the column heading in WriteStrikeOffEvents, so the two must be
// changed together.
std::string StrideLine(const c3d::ValidStride& s, char separator) {
    std::string line = "    " + PadRight(c3d::SideName(s.Side), 7) + text::WholeText(s.Number, 2);
    for (float t :
         {s.StartStrikeTime, s.OppositeFootOffTime, s.OppositeFootStrikeTime, s.SameFootOffTime, s.StopStrikeTime})
        line += "  " + text::PatternText(t, "00.00000", separator);
    return line;
}

}  // namespace

// Pads with blanks but never cuts off visible text; only trailing blanks beyond the width are
// dropped. With a width of 5, "abc" and "abc" followed by four blanks both become "abc" and two
// blanks.
std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t last = text.find_last_not_of(' ');
    // A text that is empty or all blanks has no last character to find and counts as length 0, so
    // it becomes width blanks.
    const std::size_t used = last == std::string_view::npos ? 0 : last + 1;
    // Text too long for the column is returned whole, which shifts the rest of its line but loses
    // no letters.
    if (used > width) return std::string(text);
    return text::PadRight(text.substr(0, std::min(text.size(), width)), width);
}

void WriteStrikeOffEvents(const c3d::modKelvane& trial, text::ReportSink& out) {
    const c3d::TrialEvents& e = trial.Trial().Events;
    const char separator = out.DecimalSeparator();
    // A chosen rule says what it read or found, and which records it could not read.
    const c3d::EventOrigin& origin = trial.Trial().Origin;
    // Without a chosen rule the report starts directly with the counts.
    if (origin.Given()) out.WriteLine(origin.Summary);
    for (const std::string& record : origin.NotUnderstood) out.WriteLine("    " + record);
    out.WriteLine("TotalCount:            " + std::to_string(e.TotalCount));
    out.WriteLine("SidedStrikeOffCount:   " + std::to_string(e.SidedStrikeOffCount));
    out.WriteLine("SidedGeneralCount:     " + std::to_string(e.SidedGeneralCount));
    out.WriteLine("NonSidedCount:         " + std::to_string(e.NonSidedCount));
    out.WriteLine("");
    out.WriteLine("ValidStrideCount:      " + std::to_string(e.ValidStrideCount));
    out.WriteLine("");
    WriteEventList("SidedStrikeOffEvents (Side & Type, Time):", e.SidedStrikeOffEvents, e.SidedStrikeOffCount,
                   separator, out);
    WriteEventList("SidedGeneralEvents (Side & Type, Time):", e.SidedGeneralEvents, e.SidedGeneralCount, separator,
                   out);
    WriteEventList("NonSidedEvents (Side & Type, Time):", e.NonSidedEvents, e.NonSidedCount, separator, out);
    out.WriteLine(
        "ValidStrides (Side, Number, StartStrikeTime, OppositeFootOffTime, OppositeFootStrikeTime, SameFootOffTime, "
        "StopStrikeTime):");
    for (int i = 1; i <= e.ValidStrideCount && e.ValidStrides.Has(i); ++i)
        out.WriteLine(StrideLine(e.ValidStrides(static_cast<std::size_t>(i)), separator));
    out.WriteLine("");
    out.WriteLine("");
}

}  // namespace app
