// The picture commands as kelvane-cli lists and runs them: their help is
// here, their work in PlotModule.h's functions; on Linux in the module that
// it names, loaded from beside the program file or else from the installed
// program's private folder.
#include <filesystem>
#include <string>

#include "cli/FileBatch.h"
#include "cli/PlotModule.h"
#include "platform/Files.h"
#include "platform/ProgramFile.h"
#include "platform/SharedModule.h"

namespace cli {

namespace {

#ifdef KELVANE_PLOT_MODULE
using PictureCommand = decltype(&KelvanePlot);

// Finds the module, looks up the named function in it and runs it with the command's own arguments
// and streams, so its exit status becomes the command's. When either step fails, nothing is drawn
// and the status is kExitNotWritten.
int RunInModule(const char* function, Args args, Io& io) {
    const std::optional<std::filesystem::path> path = PlotModulePath(platform::ProgramFilePath());
    // This text stands when no path is found; otherwise the string goes to ModuleFunction, and
    // what it holds afterwards is printed.
    std::string reason = "the program's own file is not known (is /proc mounted?)";
    if (path)
        if (void* found = platform::ModuleFunction(path->string(), function, reason))
            return reinterpret_cast<PictureCommand>(found)(args, io);
    std::fprintf(io.err, "kelvane-cli: the picture commands cannot be loaded: %s\n", reason.c_str());
    return kExitNotWritten;
}

// The name is looked up as text, so it must match the extern "C" function in PlotModule.cpp letter
// for letter; a mismatch shows up when the command runs, not when it is built.
int Plot(Args args, Io& io) { return RunInModule("KelvanePlot", args, io); }
int Report(Args args, Io& io) { return RunInModule("KelvaneReport", args, io); }
#else
// Without the module the functions are linked in and called directly, so the command table below
// is the same in both builds.
int Plot(Args args, Io& io) { return PlotPicture(args, io); }
int Report(Args args, Io& io) { return ReportPicture(args, io); }
#endif

// The table below uses this string, so it must stay defined before it: objects in one source file
// are initialised in the order of their definitions.
const std::string kReportDetails =
    "  FILE          one trial: its own report\n"
    "  FILE|FOLDER...  more than one file, or a folder (every .c3d file under it): one report of the session's\n"
    "                trials, left and right each averaging the counted strides of all of them (n per panel), the\n"
    "                stride table of all their strides with each trial's n, then a page of each trial's own table;\n"
    "                the subject is the trials' SUBJECTS:NAMES (trials naming two subjects are refused, status 3),\n"
    "                else the start their file names share; a trial without strides is named and left out\n"
    "  --norms F     the normal data (from norms): its band behind every panel, and a last page, the Movement\n"
    "                Analysis Profile (each Gait Variable Score and the GPS per side, the controls' own as lines)\n"
    "  -o OUT        the report: OUT ends in .pdf (A4 landscape pages) or .png (the pages one below the other)\n"
    "  --clinical    the stride table by capture software's definitions, the trial's stored values beside\n"
    "  --size WxH    one trial's .png: a page in pixels, the A4 page fitted in and centred (default 1123x794)\n"
    "  --dpi N       one trial's .png: the A4 page at N dots per inch, 24 to 600 (300: 3508x2480 pixels)\n"
    "  --per-trial   one report per trial, OUTDIR/NAME.pdf for each FILE named and each file below a FOLDER at\n"
    "                its place there (OUTDIR and its folders made as needed); a trial whose report would take a\n"
    "                name already taken is refused; refusals are listed at the end; with it:\n" +
    std::string(kBatchOptionsHelp);

// The options named here are parsed in ParsePictureArgs and ReportPicture; a change to an option,
// a default or a limit there has to be made in these texts too.
const Command kCommands[] = {
    {"plot", "FILE LABEL [--normalized [--norms NORMS.csv]] -o OUT [--size WxH]",
     "a picture of a label over time, or per stride over the gait cycle",
     "  LABEL         a point label (X, Y and Z) or an analog channel, in any letter case\n"
     "  --normalized  the label's 51-point curve of every valid stride, each side's mean and SD; a leading L or R\n"
     "                names the side, and the other side's label of the pair is drawn over the other side\n"
     "  --norms F     with --normalized: the normal data (from norms) as a grey band of mean ± 1 SD behind each\n"
     "                panel, its label and n in the legend; a label the norms lack says so\n"
     "  -o OUT        the picture: OUT ends in .png, .svg or .pdf\n"
     "  --size WxH    its size in pixels (default 1200x800)\n",
     Plot},
    {"report",
     "FILE|FOLDER... [--norms NORMS.csv] -o OUT [--clinical] [--size WxH | --dpi N] | FILE|FOLDER... --per-trial -o "
     "OUTDIR",
     "the gait report: kinematics, kinetics where present, and the stride table", kReportDetails, Report},
};

}  // namespace

#ifdef KELVANE_PLOT_MODULE
std::optional<std::filesystem::path> PlotModulePath(const std::string& programFile) {
    const std::filesystem::path program(programFile);
    // A bare "kelvane-cli" or an empty string gives nothing here, and RunInModule then reports its
    // starting reason.
    if (!program.is_absolute() || !program.has_parent_path()) return std::nullopt;
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path beside = folder / KELVANE_PLOT_MODULE;
    // Anything found beside the program wins, even if it later fails to load; the installed folder
    // is tried only when that place is empty.
    if (platform::EntryAt(beside.string(), true) != platform::Entry::Missing) return beside;
    // This path is returned without a look at the disk, so a module missing from both places is
    // noticed when it is loaded. The normal form folds any ".." in the joined path, which keeps
    // the path in an error message readable.
    return (folder / KELVANE_PLOT_MODULE_INSTALLED / KELVANE_PLOT_MODULE).lexically_normal();
}
#endif

std::span<const Command> PlotCommands() { return kCommands; }

}  // namespace cli
