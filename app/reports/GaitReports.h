#pragma once
// The gait measure commands: the single-value measures and the normalized
// curves of every valid stride as reports, and the GCD command's progress.
//
// A refusal (label missing, no strides) is decided before the report starts,
// so the caller can show it without touching the report's output.
#include <string>
#include <string_view>

#include "dialogs/MsgBoxPlus.h"
#include "gait/StrideSet.h"
#include "gait/clsGcdCalcs.h"
#include "text/ReportSink.h"

namespace app {

// NonFiniteText of the first point the splines were fitted through a sample
// that is not a finite number, or "".
std::string NonFiniteSplineText(const gait::TrialSplines& splines);
// NonFiniteText of the first toe marker the measures are splined from, or "":
// such a sample makes the stride lengths and speed not numbers.
std::string NonFiniteMeasuresText(const c3d::modKelvane& trial);

// Each report walks the strides of a stride set; without one, every valid
// stride of the trial, as the reports have it.
void WriteStrideMeasures(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, text::ReportSink& out);
inline void WriteStrideMeasures(gait::clsGcdCalcs& calcs, text::ReportSink& out) {
    WriteStrideMeasures(calcs, gait::StrideSet::AllValid(calcs.Trial()), out);
}

// "point label not found", "valid PIG events not found", or "" when the
// normalized report can run for the label as typed.
std::string NormalizedCurvesRefusal(const c3d::modKelvane& trial, std::string_view label);
// The label is written exactly as typed in every heading.
void WriteNormalizedCurves(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, std::string_view label,
                           text::ReportSink& out);
inline void WriteNormalizedCurves(gait::clsGcdCalcs& calcs, std::string_view label, text::ReportSink& out) {
    WriteNormalizedCurves(calcs, gait::StrideSet::AllValid(calcs.Trial()), label, out);
}

// "No valid stride events were found." or "" when there are strides to write.
std::string GcdFilesRefusal(const c3d::modKelvane& trial);

struct GcdRunResult {
    int Written = 0;
    int NotWritten = 0;
    // Strides that reach past the frames a file cut short holds: no file is
    // written for them (a line says so), and they count as neither.
    int PastTheFileEnd = 0;
    bool Cancelled = false;
    // The trial's file changed: the run ended at the stride being written,
    // which like the later ones has no file and no line.
    bool FileChanged = false;
};

// Writes the GCD file of every valid stride and a line for each into the pane:
// "Output: " and the name, or "Not written: " with the reason; "Cancelled."
// ends the run at a Cancel, else "Done." follows the last stride. yesToAll is
// in-out: once answered, it holds for the rest of the caller's run.
GcdRunResult WriteGcdFiles(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, dialogs::MessageBoxService& boxes,
                           void* owner, bool& yesToAll, text::ReportSink& pane);
inline GcdRunResult WriteGcdFiles(gait::clsGcdCalcs& calcs, dialogs::MessageBoxService& boxes, void* owner,
                                  bool& yesToAll, text::ReportSink& pane) {
    return WriteGcdFiles(calcs, gait::StrideSet::AllValid(calcs.Trial()), boxes, owner, yesToAll, pane);
}

}  // namespace app
