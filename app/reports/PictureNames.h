#pragma once
// What a picture of a trial is called: its title (the plot window's caption
// and the PDF's document title) and the file name a Save dialog proposes,
// beside the trial. UTF-8; a label's bytes are read as Latin-1, the path's as
// they are.
#include <string>

#include "plot/PlotRequest.h"

namespace app {

// The label and the kind of picture, then the trial's file name
// ("LKneeAngles per stride - walk01.c3d"), without its folder.
std::string PlotTitle(const plot::PlotRequest& request, const std::string& path);

// In the trial's folder, its name without the ending and what the picture
// shows: "walk01-LKneeAngles.png", "walk01-LKneeAngles-per-stride.png",
// "walk01-report.pdf" (the report's pages are A4). Characters a file name
// may not hold on either system become '_'.
std::string PictureFileName(const plot::PlotRequest& request, const std::string& path);

}  // namespace app
