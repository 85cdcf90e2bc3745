/*
 * Turns the strides of a trial into text: measures and normalized curves go to a report sink,
 * while the GCD run writes one file per stride and tells its progress to a pane. The three writers
 * walk strides.Counted() and use each choice's Index to ask calcs, or the trial's valid strides,
 * for that stride's data. The refusal and non-finite functions write nothing; they return a text,
 * and an empty one means there is nothing to object to.
 */
#include "app/reports/GaitReports.h"

#include "app/reports/DataReports.h"

#include <string>

#include "gait/StrideMeasureTable.h"
#include "platform/AtomicFile.h"
#include "text/NumberText.h"
#include "text/Strings.h"

namespace app {

namespace {

// Both reports take their heading from here, so a stride is named alike in each. The number is the
// stride's Number, not its Index.
std::string StrideHeading(c3d::SideCode side, int number) {
    return c3d::SideName(side) + " Side #" + std::to_string(number);
}

// A measure's name and colon, padded: the values start in one column.
constexpr std::size_t kMeasureNameWidth = 25;

// Serves the X, Y and Z of a curve sample as well as times, so the columns of a curve share one
// pattern.
std::string Time(float value, char separator) { return text::PatternText(value, "00.0000", separator); }

}  // namespace

void WriteStrideMeasures(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, text::ReportSink& out) {
    const char separator = out.DecimalSeparator();
    for (const gait::StrideChoice& stride : strides.Counted()) {
        const gait::StrideMeasures m = calcs.GetStrideMeasures(stride.Index);
        out.WriteLine(StrideHeading(m.Side, m.Number));
        // Each row carries a pointer to a member of StrideMeasures, so a measure added to the
        // table is printed with no change here.
        for (const gait::StrideMeasureRow& row : gait::StrideMeasureTable())
            out.WriteLine("    " + text::PadRight(std::string(row.Name) + ":", kMeasureNameWidth) +
                          text::SingleText(m.*row.Value, separator));
        out.WriteLine("");
    }
    out.WriteLine("");
}

// The label is tested first, so a trial that lacks both gets the label text. The count is the
// trial's own: a stride set that counts no stride still passes, and the report is then just its
// closing empty line.
std::string NormalizedCurvesRefusal(const c3d::modKelvane& trial, std::string_view label) {
    if (!trial.PointLabelExists(label)) return "point label not found";
    if (trial.Trial().Events.ValidStrideCount == 0) return "valid PIG events not found";
    return "";
}

void WriteNormalizedCurves(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, std::string_view label,
                           text::ReportSink& out) {
    const auto& valid = calcs.Trial().Trial().Events.ValidStrides;
    const char separator = out.DecimalSeparator();
    for (const gait::StrideChoice& stride : strides.Counted()) {
        // The same index picks the event times here and the curve below, which keeps heading and
        // samples on one stride.
        const c3d::ValidStride& s = valid(static_cast<std::size_t>(stride.Index));
        const gait::NormalizedCurve curve = calcs.GetNormalizedCurve(label, stride.Index);
        out.WriteLine(std::string(label) + "  " + StrideHeading(s.Side, s.Number));
        out.WriteLine("     Opposite foot off time:    " + Time(s.OppositeFootOffTime, separator));
        out.WriteLine("     Opposite foot strike time: " + Time(s.OppositeFootStrikeTime, separator));
        out.WriteLine("     Same foot off time:        " + Time(s.SameFootOffTime, separator));
        out.WriteLine(
            "     (Frame#, Time, X, Y, Z [Sagittal{X or Y}, Coronal{X or Y}, Axial{Z} for angles OR side-to-side{X "
            "or Y}, forward-backward{X or Y}, vertical for points{Z}])");
        // Samples are numbered from 1 but printed from 0: j = 1 goes out as 00 and j = 11 as 10.
        // The legend's Frame# is this number, not a frame of the trial.
        for (int j = 1; j <= gait::kCurveSamples; ++j) {
            const gait::NormalizedSample& p = curve(static_cast<std::size_t>(j));
            out.WriteLine("  " + text::PatternText(j - 1, "00", separator) + "  " + Time(p.Time, separator) + "  " +
                          Time(p.X, separator) + "  " + Time(p.Y, separator) + "  " + Time(p.Z, separator));
        }
        out.WriteLine("");
    }
    out.WriteLine("");
}

std::string GcdFilesRefusal(const c3d::modKelvane& trial) {
    return trial.Trial().Events.ValidStrideCount == 0 ? "No valid stride events were found." : "";
}

namespace {

// There is no value for "Yes to All": it counts as Yes for this file, and its lasting part is kept
// in yesToAll.
enum class Overwrite { Yes, Cancel };

// Asks before an existing file is replaced, unless "Yes to All" was answered
// earlier in the run; the answer then holds for every later file.
Overwrite AskOverwrite(dialogs::MessageBoxService& boxes, void* owner, const std::string& fileName, bool& yesToAll) {
    // Once yesToAll is set, the disk is not looked at any more.
    if (yesToAll || !platform::FileExists(fileName)) return Overwrite::Yes;
    int noTimeOut = 0;
    const std::string answer = dialogs::MsgBoxPlus(
        boxes, owner, dialogs::kButtonsYesNoCancel, "Writing GCD file",
        "The GCD file named '" + fileName +
            "' already exists.  Other GCD files for other cycles or the other limb may also exist.  Do you wish "
            "to overwrite this file or all these files?",
        dialogs::kIconQuestion, "Yes", "Yes to All", "Cancel", noTimeOut);
    if (answer == "Yes to All") yesToAll = true;
    return answer == "Cancel" ? Overwrite::Cancel : Overwrite::Yes;
}

}  // namespace

// Point 0 means that no bad sample was found. A point without a label is named by its number, so
// point 40 gives "40".
std::string NonFiniteSplineText(const gait::TrialSplines& splines) {
    const int point = splines.NonFinitePoint();
    if (point == 0) return "";
    const auto& labels = splines.Trial().PointLabels();
    return NonFiniteText(labels.Has(point) ? labels(static_cast<std::size_t>(point)) : std::to_string(point),
                         splines.NonFiniteFrame());
}

// The toes are tried in table order and the first text ends the search, so a second bad toe is not
// mentioned.
std::string NonFiniteMeasuresText(const c3d::modKelvane& trial) {
    for (const std::string_view toe : gait::kMeasureToes)
        if (std::string text = NonFinitePointText(trial, toe); !text.empty()) return text;
    return "";
}

// A stride passes four steps in order: the end-of-file test, the read-only test, the overwrite
// question and the writing. It adds to exactly one of the three counts unless the run ends at it.
GcdRunResult WriteGcdFiles(gait::clsGcdCalcs& calcs, const gait::StrideSet& strides, dialogs::MessageBoxService& boxes,
                           void* owner, bool& yesToAll, text::ReportSink& pane) {
    GcdRunResult run;
    for (const gait::StrideChoice& stride : strides.Counted()) {
        const int i = stride.Index;
        const std::string fileName = calcs.StrideGcdFileName(i);
        // Tested before the overwrite question, so nobody is asked about a file that will not be
        // written.
        if (calcs.StrideReachesPastFileEnd(i)) {
            ++run.PastTheFileEnd;
            pane.WriteLine("Not written: " + fileName + " (the stride reaches past the end of the file)");
            continue;
        }
        // Never replaced, so not asked about.
        if (platform::IsReadOnlyFile(fileName)) {
            ++run.NotWritten;
            pane.WriteLine("Not written: " + fileName + " (" + std::string(platform::kReadOnlyReason) + ")");
            continue;
        }
        // A Cancel leaves the files written so far in place, and run still carries their counts.
        if (AskOverwrite(boxes, owner, fileName, yesToAll) == Overwrite::Cancel) {
            pane.WriteLine("Cancelled.");
            run.Cancelled = true;
            return run;
        }
        const gait::GcdWriteResult result = calcs.WriteStrideGcdFile(i, fileName);
        // Looked at before result, so the stride at which the change shows is counted neither as
        // written nor as not written.
        if (calcs.Trial().FileChanged()) {
            run.FileChanged = true;
            return run;
        }
        if (result.Written) {
            ++run.Written;
            pane.WriteLine("Output: " + fileName);
        } else {
            ++run.NotWritten;
            pane.WriteLine("Not written: " + fileName + " (" + result.Reason + ")");
        }
    }
    pane.WriteLine("Done.");
    return run;
}

}  // namespace app
