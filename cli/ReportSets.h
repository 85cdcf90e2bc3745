#pragma once
// The gait report of more than one trial: one report of a session's trials,
// or one report per trial into a folder, by the batch commands' rules.
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "plot/PictureLayout.h"

namespace cli {

struct ReportChoices {
    std::string Norms;  // --norms NORMS.csv: the band and the profile page
    bool Clinical = false;
    std::optional<plot::PixelSize> Pixels;  // --size or --dpi: a .png's pages drawn into them
};

// One report of the trials under the files and folders named, written to output.
int WriteSessionReport(const std::vector<std::string>& inputs, const std::string& output, const ReportChoices& choices,
                       Io& io);
// report --per-trial: the arguments after the command's name, --per-trial left out.
int WritePerTrialReports(Args args, Io& io);

}  // namespace cli
