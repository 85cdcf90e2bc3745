// The picture commands: a label over time or per stride, and the gait
// report, written to PNG, SVG or PDF. They draw without a display: with no
// screen named, Qt's offscreen platform serves.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QGuiApplication>

#include "app/reports/GaitReports.h"
#include "cli/CliCommon.h"
#include "gait/TrialSplines.h"
#include "plot/Painters.h"
#include "plot/PictureFile.h"

namespace cli {

namespace {

constexpr QSize kDefaultPlotSize{1200, 800};
constexpr int kLargestSide = 10000;

void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kelvane-cli";
    static char* argv[] = {name, nullptr};
    // Start-up notes of the platform (a missing runtime folder) are no news on a command line.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(argc, argv);
    qInstallMessageHandler(previous);
}

// WxH with both sides from 16 to kLargestSide pixels.
std::optional<QSize> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    if (width < 16 || height < 16 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    return QSize(width, height);
}

struct PictureArgs {
    std::vector<std::string> Positional;
    std::string Output;
    QSize Size = kDefaultPlotSize;
    bool Normalized = false;
};

// Nothing when an option is unknown, lacks its value or the output names no picture format.
std::optional<PictureArgs> ParsePictureArgs(Args args, bool plotOptions, Io& io) {
    PictureArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue) {
            parsed.Output = args[++i];
        } else if (plotOptions && a == "--normalized") {
            parsed.Normalized = true;
        } else if (plotOptions && a == "--size" && hasValue) {
            const std::optional<QSize> size = ParseSize(args[++i]);
            if (!size) {
                std::fprintf(io.err, "--size takes WIDTHxHEIGHT in pixels, 16 to %d each.\n", kLargestSide);
                return std::nullopt;
            }
            parsed.Size = *size;
        } else if (!a.empty() && a[0] == '-') {
            return std::nullopt;
        } else {
            parsed.Positional.push_back(a);
        }
    }
    if (parsed.Output.empty()) return std::nullopt;
    if (plot::FormatOfPath(parsed.Output) == plot::PictureFormat::Unknown) {
        std::fprintf(io.err, "%s: the picture's name must end in .png, .svg or .pdf.\n", parsed.Output.c_str());
        return std::nullopt;
    }
    return parsed;
}

int Refuse(const std::string& path, const std::string& refusal, Io& io) {
    ReportFileError(path, refusal, io);
    return kExitLookupFailed;
}

int Write(const std::string& path, const plot::PictureLayout& layout, const plot::PagePainter& paint, Io& io) {
    std::string reason;
    if (plot::WritePicture(path, layout, paint, &reason)) return kExitOk;
    ReportFileError(path, "could not be written: " + reason, io);
    return kExitNotWritten;
}

int Plot(Args args, Io& io) {
    const std::optional<PictureArgs> parsed = ParsePictureArgs(args, true, io);
    if (!parsed || parsed->Positional.size() != 2) return kExitUsage;
    const std::string& file = parsed->Positional[0];
    const std::string& label = parsed->Positional[1];
    c3d::modKelvane trial;
    if (const int status = OpenTrial(trial, file, io); status != kExitOk) return status;
    const plot::PictureLayout layout{QSizeF(parsed->Size), parsed->Size, false, 1};
    const QRectF area(QPointF(0, 0), QSizeF(parsed->Size));
    if (parsed->Normalized) {
        if (const std::string refusal = app::NormalizedCurvesRefusal(trial, label); !refusal.empty())
            return Refuse(file, refusal, io);
        gait::TrialSplines splines(trial);
        gait::clsGcdCalcs calcs(splines);
        const plot::NormalizedModel model = plot::BuildNormalized(calcs, label);
        EnsureGuiApplication();
        return Write(
            parsed->Output, layout, [&](QPainter& painter, int) { plot::PaintNormalized(painter, area, model); }, io);
    }
    const plot::TimeSeriesModel model = plot::BuildTimeSeries(trial, label);
    if (model.Panels.empty()) return Refuse(file, "label not found: " + label, io);
    EnsureGuiApplication();
    return Write(
        parsed->Output, layout, [&](QPainter& painter, int) { plot::PaintTimeSeries(painter, area, model); }, io);
}

int Report(Args args, Io& io) {
    const std::optional<PictureArgs> parsed = ParsePictureArgs(args, false, io);
    if (!parsed || parsed->Positional.size() != 1) return kExitUsage;
    const std::string& file = parsed->Positional[0];
    if (plot::FormatOfPath(parsed->Output) == plot::PictureFormat::Svg) {
        std::fprintf(io.err, "%s: the report is written as .pdf or .png.\n", parsed->Output.c_str());
        return kExitUsage;
    }
    c3d::modKelvane trial;
    if (const int status = OpenTrial(trial, file, io); status != kExitOk) return status;
    if (const std::string refusal = app::GcdFilesRefusal(trial); !refusal.empty()) return Refuse(file, refusal, io);
    gait::TrialSplines splines(trial);
    gait::clsGcdCalcs calcs(splines);
    const plot::ReportModel report = plot::BuildReport(calcs, file);
    EnsureGuiApplication();
    const plot::PictureLayout layout{plot::kReportPage, plot::kReportPage.toSize(), true,
                                     static_cast<int>(report.Pages.size())};
    return Write(
        parsed->Output, layout, [&](QPainter& painter, int page) { plot::PaintReportPage(painter, report, page); }, io);
}

const Command kCommands[] = {
    {"plot", "FILE LABEL [--normalized] -o OUT [--size WxH]",
     "a picture of a label over time, or per stride over the gait cycle",
     "  LABEL         a point label (X, Y and Z) or an analog channel, in any letter case\n"
     "  --normalized  the label's 51-point curve of every valid stride, each side's mean and SD; a leading L or R\n"
     "                names the side, and the other side's label of the pair is drawn over the other side\n"
     "  -o OUT        the picture: OUT ends in .png, .svg or .pdf\n"
     "  --size WxH    its size in pixels (default 1200x800)\n",
     Plot},
    {"report", "FILE -o OUT", "the gait report: kinematics, kinetics where present, and the stride measures' means",
     "  -o OUT        the report: OUT ends in .pdf (A4 landscape pages) or .png (the pages one below the other)\n",
     Report},
};

}  // namespace

std::span<const Command> PlotCommands() { return kCommands; }

}  // namespace cli
