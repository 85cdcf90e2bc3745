/*
 * Builds a picture's title and its proposed file name from the plot request and the trial's path,
 * with the wording chosen by Kind. Labels are converted from Latin-1 before they are joined to the
 * UTF-8 text of the path, so a result does not mix encodings.
 */
#include "app/reports/PictureNames.h"

#include <string_view>

#include "platform/Utf8Path.h"
#include "text/CsvText.h"
#include "text/Strings.h"

namespace app {

namespace {

// Works byte by byte: "a/b" becomes "a_b". The cast to unsigned keeps the bytes of UTF-8 letters,
// which are above 127, from passing for control characters.
std::string FileNamePart(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return text;
}

}  // namespace

std::string PlotTitle(const plot::PlotRequest& request, const std::string& path) {
    const std::string file = platform::Utf8Text(platform::Utf8Path(path).filename());
    switch (request.Kind) {
        case plot::PlotKind::OverTime: return text::Latin1Utf8(request.Label) + " - " + file;
        case plot::PlotKind::Normalized: return text::Latin1Utf8(request.Label) + " per stride - " + file;
        case plot::PlotKind::Report: break;
    }
    return "Gait report - " + file;
}

std::string PictureFileName(const plot::PlotRequest& request, const std::string& path) {
    std::filesystem::path trial = platform::Utf8Path(path);
    // Converted first and cleaned afterwards; a report's name leaves the label out.
    const std::string label = FileNamePart(text::Latin1Utf8(text::Trim(request.Label)));
    std::string name = platform::Utf8Text(trial.stem());
    switch (request.Kind) {
        case plot::PlotKind::OverTime: name += "-" + label + ".png"; break;
        case plot::PlotKind::Normalized: name += "-" + label + "-per-stride.png"; break;
        case plot::PlotKind::Report: name += request.Clinical ? "-report-clinical.pdf" : "-report.pdf"; break;
    }
    // In place of the trial's name, so that the folder keeps its own separators.
    return platform::Utf8Text(trial.replace_filename(platform::Utf8Path(name)));
}

}  // namespace app
