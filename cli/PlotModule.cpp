// The picture commands: a label over time or per stride, and the gait
// report, written to PNG, SVG or PDF.
#include "cli/PlotModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/reports/DataReports.h"
#include "app/reports/PictureNames.h"
#include "app/reports/PlotRefusal.h"
#include "cli/NormsCommands.h"
#include "cli/ReportSets.h"
#include "platform/Files.h"
#include "platform/ProgramIo.h"
#include "plot/NormalDataPlot.h"
#include "plot/PictureFile.h"

namespace cli {

namespace {

// These limits also appear in the usage errors below, which are built from them.
constexpr int kLargestSide = 10000;
constexpr int kLowestDpi = 24, kHighestDpi = 600;
constexpr std::string_view kPerTrial = "--per-trial";

// WxH with both sides from 16 to kLargestSide pixels.
std::optional<plot::PixelSize> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The last %c catches trailing text: "1200x800" fills three fields and passes, "1200x800px"
    // fills four and "1200x" two, and both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    if (width < 16 || height < 16 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    return plot::PixelSize{width, height};
}

// A number from low to high, and nothing else.
std::optional<int> ParseWhole(const std::string& text, int low, int high) {
    int value = 0;
    char rest = 0;
    // As in ParseSize, one more field means trailing text: "300" fills one and passes, "300dpi"
    // fills two and is refused.
    if (std::sscanf(text.c_str(), "%d%c", &value, &rest) != 1 || value < low || value > high) return std::nullopt;
    return value;
}

// The report's A4 landscape page, 297 by 210 mm, at so many dots per inch.
plot::PixelSize PageAtDpi(int dpi) {
    // An inch is 25.4 mm, so at 300 dots per inch 297 mm gives 3507.9 and 210 mm gives 2480.3,
    // rounded to 3508 by 2480.
    const auto side = [dpi](double mm) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); };
    return {side(297), side(210)};
}

// Nothing when an option is unknown, lacks its value or the output names no picture format.
std::optional<PictureArgs> ParsePictureArgs(Args args, bool plotOptions, Io& io) {
    // One loop serves both commands, and plotOptions decides which options exist: an option of the
    // other command falls through to the unknown ones. Checks that concern just one command, such
    // as the number of files, are left to the caller.
    PictureArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Guards every ++i below: an option that comes last without its value matches none of the
        // value branches and ends in the error branch.
        const bool hasValue = i + 1 < args.size();
        // The next argument is taken as it is, even if it starts with a dash; a repeated -o or
        // --norms replaces the earlier value.
        if (a == "-o" && hasValue) {
            parsed.Output = args[++i];
        } else if (a == "--norms" && hasValue) {
            parsed.Norms = args[++i];
        } else if (plotOptions && a == "--normalized") {
            parsed.Normalized = true;
        } else if (!plotOptions && a == "--clinical") {
            parsed.Clinical = true;
        } else if (a == "--size" && hasValue && !parsed.SizeGiven) {
            const std::optional<plot::PixelSize> size = ParseSize(args[++i]);
            if (!size) {
                UsageError(io, "--size takes WIDTHxHEIGHT in pixels, 16 to " + std::to_string(kLargestSide) + " each.");
                return std::nullopt;
            }
            parsed.Size = *size;
            // Shared by --size and --dpi, so whichever comes second, or the same one again, misses
            // its branch and is refused below.
            parsed.SizeGiven = true;
        } else if (!plotOptions && a == "--dpi" && hasValue && !parsed.SizeGiven) {
            const std::optional<int> dpi = ParseWhole(args[++i], kLowestDpi, kHighestDpi);
            if (!dpi) {
                UsageError(io, "--dpi takes a whole number from " + std::to_string(kLowestDpi) + " to " +
                                   std::to_string(kHighestDpi) + ".");
                return std::nullopt;
            }
            parsed.Size = PageAtDpi(*dpi);
            parsed.SizeGiven = true;
        } else if (!a.empty() && a[0] == '-') {
            // Works out why no branch above took the option. After "--size 800x600", a "--dpi 300"
            // is told to give one of them; a last "--size" needs a value; --dpi given to plot is
            // unknown.
            const bool sized = a == "--size" || (!plotOptions && a == "--dpi");
            UsageError(io, sized && parsed.SizeGiven              ? "give one of --size and --dpi, once"
                           : a == "-o" || a == "--norms" || sized ? a + " needs a value"
                                                                  : "unknown option '" + a + "'");
            return std::nullopt;
        } else {
            parsed.Positional.push_back(a);
        }
    }
    // An empty value after -o counts as missing too.
    if (parsed.Output.empty()) {
        UsageError(io, "missing -o OUT");
        return std::nullopt;
    }
    if (plot::FormatOfPath(parsed.Output) == plot::PictureFormat::Unknown) {
        UsageError(io, parsed.Output + ": the picture's name must end in .png, .svg or .pdf.");
        return std::nullopt;
    }
    return parsed;
}

// A label's samples that are not numbers leave gaps or nothing in the picture: said once.
std::string NonFiniteNote(const c3d::modKelvane& trial, const plot::PlotRequest& request) {
    // A report has no single label to check. For the other kinds a point label goes before an
    // analog channel of the same name.
    if (request.Kind == plot::PlotKind::Report) return "";
    if (trial.PointLabelExists(request.Label)) return app::NonFinitePointText(trial, request.Label);
    return app::NonFiniteAnalogText(trial, request.Label);
}

int WriteRequested(const std::string& file, const plot::PlotRequest& request, const PictureArgs& parsed, Io& io) {
    c3d::modKelvane trial;
    // OpenTrial has already reported the failure, so the status is passed up without another
    // message.
    if (const int status = OpenTrial(trial, file, io); status != kExitOk) return status;
    return WriteTrialPicture(trial, file, request, parsed, io);
}

}  // namespace

// The order of the steps matters: refusal, reading, the check for a changed file, then layout and
// writing. Each early return comes before WritePlot, so a refused or changed trial leaves the
// output path untouched.
int WriteTrialPicture(const c3d::modKelvane& trial, const std::string& file, const plot::PlotRequest& request,
                      const PictureArgs& parsed, Io& io) {
    if (const std::string refusal = app::PlotRefusal(trial, request); !refusal.empty()) {
        ReportFileError(file, refusal, io);
        return kExitLookupFailed;
    }
    // Everything the picture takes from the trial is read before the check.
    plot::PlotContent content = plot::BuildPlot(trial, request, file);
    const std::string note = NonFiniteNote(trial, request);
    if (!parsed.Norms.empty()) {
        const std::optional<clinic::NormalData> norms = ReadNormsFile(parsed.Norms, io);
        if (!norms) {
            // The note concerns the trial, not the norms, so it is given even though no picture
            // follows.
            if (!note.empty()) ReportFileError(file, note, io);
            return kExitLookupFailed;
        }
        // Only the file name of the norms goes into the picture, not the folders leading to it.
        plot::AddNormalData(content, trial, *norms, std::filesystem::path(parsed.Norms).filename().string());
    }
    // The picture holds its own copy of what it draws: what the check finds
    // unchanged stays right while the picture is drawn and takes its name.
    if (trial.FileChanged()) {
        ReportFileError(file, c3d::OpenResultMessage(c3d::kOpenFileChanged), io);
        return kExitFileChanged;
    }
    if (!note.empty()) ReportFileError(file, note, io);
    plot::PictureLayout layout = plot::LayoutFor(content, parsed.Size);
    // A size the user gave overrides the pixels that LayoutFor settled on; without one, the
    // layout's own stand.
    if (parsed.SizeGiven) layout.Pixels = parsed.Size;
    layout.Title = app::PlotTitle(request, file);
    std::string reason;
    if (plot::WritePlot(parsed.Output, content, layout, std::nullopt, &reason)) {
        // Missing frames do not stop the picture: it is written, but the message and a status of
        // its own tell a script that it is incomplete.
        if (const std::string missing = app::FramesMissingText(trial); !missing.empty()) {
            ReportFileError(file, missing, io);
            return kExitFramesMissing;
        }
        return kExitOk;
    }
    // The error names the output path, since here the trial was read and the writing failed.
    ReportFileError(parsed.Output, "could not be written: " + reason, io);
    return kExitNotWritten;
}

int PlotPicture(Args args, Io& io) {
    const std::optional<PictureArgs> parsed = ParsePictureArgs(args, true, io);
    if (!parsed) return kExitUsage;
    if (parsed->Positional.size() != 2) return UsageError(io, "FILE and LABEL expected");
    // The band belongs to the gait cycle, so norms for a plot over time are refused rather than
    // ignored.
    if (!parsed->Norms.empty() && !parsed->Normalized) return UsageError(io, "--norms draws with --normalized");
    const plot::PlotKind kind = parsed->Normalized ? plot::PlotKind::Normalized : plot::PlotKind::OverTime;
    // The label goes through NameArgument before it is compared with the trial's names; the file
    // path is passed on as given.
    return WriteRequested(parsed->Positional[0], {kind, platform::NameArgument(parsed->Positional[1])}, *parsed, io);
}

int ReportPicture(Args args, Io& io) {
    // This has to come before ParsePictureArgs, which would call --per-trial an unknown option.
    // The flag may stand anywhere; every occurrence is dropped and the other arguments keep their
    // order for WritePerTrialReports.
    if (std::find(args.begin(), args.end(), kPerTrial) != args.end()) {
        std::vector<std::string> rest;
        std::copy_if(args.begin(), args.end(), std::back_inserter(rest),
                     [](const std::string& a) { return a != kPerTrial; });
        return WritePerTrialReports(rest, io);
    }
    const std::optional<PictureArgs> parsed = ParsePictureArgs(args, false, io);
    if (!parsed) return kExitUsage;
    if (parsed->Positional.empty()) return UsageError(io, "FILE expected");
    // The shared parser lets .svg through because plot can write it, so the report refuses it
    // here.
    if (plot::FormatOfPath(parsed->Output) == plot::PictureFormat::Svg) {
        return UsageError(io, parsed->Output + ": the report is written as .pdf or .png.");
    }
    // With .svg and unknown endings already ruled out, this refuses a size for a .pdf.
    if (parsed->SizeGiven && plot::FormatOfPath(parsed->Output) != plot::PictureFormat::Png)
        return UsageError(io, "--size and --dpi are for a .png report; the PDF's pages are A4");
    // One file is the trial's own report; more, or a folder, one report of their session.
    const std::vector<std::string>& inputs = parsed->Positional;
    // A single path that does not exist also goes this way, so that OpenTrial reports it like any
    // other file that cannot be opened.
    if (inputs.size() == 1 && platform::EntryAt(inputs[0], true) != platform::Entry::Folder)
        return WriteRequested(inputs[0], {plot::PlotKind::Report, "", parsed->Clinical}, *parsed, io);
    // The default size in PictureArgs is plot's, so an empty value tells the session report that
    // the user chose none.
    const std::optional<plot::PixelSize> pixels =
        parsed->SizeGiven ? std::optional<plot::PixelSize>(parsed->Size) : std::nullopt;
    return WriteSessionReport(inputs, parsed->Output, {parsed->Norms, parsed->Clinical, pixels}, io);
}

}  // namespace cli

#ifdef KELVANE_PLOT_MODULE_EXPORTS
// C linkage keeps the name unmangled and default visibility exports it, even when the module is
// built with hidden symbols; the lookup in RunInModule needs both.
extern "C" __attribute__((visibility("default"))) int KelvanePlot(cli::Args args, cli::Io& io) {
    return cli::PlotPicture(args, io);
}

// Same signature as KelvanePlot, because RunInModule calls both through one function type.
extern "C" __attribute__((visibility("default"))) int KelvaneReport(cli::Args args, cli::Io& io) {
    return cli::ReportPicture(args, io);
}
#endif
