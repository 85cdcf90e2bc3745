/*
 * Holds the window's layout as constant tables and hands them out as spans, so that each toolkit
 * can build the same controls from them. Two helpers adapt text to the layout: FittingPoints
 * searches for a font size with a test the caller supplies, and CaptionLines splits a label at its
 * runs of blanks. The tables live as long as the program, so the spans stay valid.
 */
#include "app/window/WindowDesign.h"

namespace app {

namespace {

constexpr double kSmallestPoints = 6;
// A quarter is exact in binary, so repeated subtraction from 8.25 gathers no rounding error and
// meets 6 exactly.
constexpr double kStepPoints = 0.25;

// The longest captions get 555 or 615 twips of height to leave room for wrapped lines. The left
// edge 3480 plus the width 3195 puts the column's right edge at 6675, so a change to either moves
// it away from the name boxes' right edge.
const ButtonDesign kButtons[] = {
    {"cmdOpen", "Open C3D", {3480, 60, 3195, 375}, &WindowLogic::cmdOpen_Click},
    {"cmdShowHeaderInfo", "Show Header Info", {3480, 1020, 3195, 375}, &WindowLogic::cmdShowHeaderInfo_Click},
    {"cmdShowParameterHeader",
     "Show Parameter Header",
     {3480, 1440, 3195, 375},
     &WindowLogic::cmdShowParameterHeader_Click},
    {"cmdShowAllGroupsAndAllParams",
     "Show All Groups && All Params",
     {3480, 1860, 3195, 375},
     &WindowLogic::cmdShowAllGroupsAndAllParams_Click},
    {"cmdShowAllGroups", "Show All Parameter Groups", {3480, 2280, 3195, 375}, &WindowLogic::cmdShowAllGroups_Click},
    {"cmdShowMatchingGroupAndAllParams",
     "Show Matching Group && All Params",
     {3480, 3600, 3195, 375},
     &WindowLogic::cmdShowMatchingGroupAndAllParams_Click},
    {"cmdShowMatchingGroupAndMatchingParam",
     "Show Matching Group && Matching Param",
     {3480, 4020, 3195, 375},
     &WindowLogic::cmdShowMatchingGroupAndMatchingParam_Click},
    {"cmdShowStrikeOffEvents",
     "Show Strike/Off Events",
     {3480, 4620, 3195, 375},
     &WindowLogic::cmdShowStrikeOffEvents_Click},
    {"cmdShowSingleValueStrikeOffMeasures",
     "Show Single Value Gait Measures for Valid Strike/Off Stride Events",
     {3480, 5040, 3195, 615},
     &WindowLogic::cmdShowSingleValueStrikeOffMeasures_Click},
    {"cmdShowPointLabels", "Show All Point Labels", {3480, 5700, 3195, 375}, &WindowLogic::cmdShowPointLabels_Click},
    {"cmdShowPointData",
     "Show Point Data for Matching Label",
     {3480, 6720, 3195, 375},
     &WindowLogic::cmdShowPointData_Click},
    {"cmdShowPointDataWithEvents",
     "Show Point Data for Matching Label and Tag the Valid Stride Events",
     {3480, 7140, 3195, 555},
     &WindowLogic::cmdShowPointDataWithEvents_Click},
    {"cmdShowNormalized",
     "Show Normalized (cubic spline, 51 points) Data for Label && Stride Events",
     {3480, 7740, 3195, 555},
     &WindowLogic::cmdShowNormalized_Click},
    {"cmdShowAnalogData",
     "Show Analog Data for Matching Label",
     {3480, 8940, 3195, 375},
     &WindowLogic::cmdShowAnalogData_Click},
    {"cmdShowAnalogDataWithEvents",
     "Show Analog Data for Matching Label and Tag the Valid Stride Events",
     {3480, 9360, 3195, 555},
     &WindowLogic::cmdShowAnalogDataWithEvents_Click},
    {"cmdWriteGcdFiles", "Write GCD Files", {3480, 10140, 3195, 375}, &WindowLogic::cmdWriteGcdFiles_Click},
    {"cmdExit", "Exit", {3480, 11100, 3195, 375}, &WindowLogic::cmdExit_Click},
};

const LabelDesign kLabels[] = {
    {kTreeLabelIndex,
     "Groups, Parameters, && Labels.          Click to select, double-click to show data.",
     {60, 0, 3255, 435}},
    {0, "Group name", {3480, 2940, 915, 255}},
    {1, "Param name", {3480, 3300, 915, 255}},
    {4, "Point label", {3420, 6360, 915, 255}},
    {5, "Analog label", {3420, 8580, 915, 255}},
};

// The group and parameter boxes end with the button column, as the label
// boxes below do.
const BoxDesign kBoxes[] = {
    {"txtGroup", NameBox::Group, {4440, 2880, 2235, 315}},
    {"txtParam", NameBox::Param, {4440, 3240, 2235, 315}},
    {"txtPointLabel", NameBox::PointLabel, {4380, 6300, 2295, 315}},
    {"txtAnalogLabel", NameBox::AnalogLabel, {4380, 8520, 2295, 315}},
};

// Each line lies 105 twips below the control above it and 120 above the next: the first buttons
// end at 2280 + 375 = 2655, the line is at 2760 and the group box starts at 2880.
const LineDesign kLines[] = {{3, 2760}, {0, 4500}, {4, 6180}, {1, 8400}, {2, 10020}};

}  // namespace

double FittingPoints(const std::function<bool(double points)>& fits) {
    // Tries at most nine sizes, 8.25 down to 6.25; 6 is returned without asking fits, so text may
    // still be too wide there.
    for (double points = kWindowFontPoints; points > kSmallestPoints; points -= kStepPoints)
        if (fits(points)) return points;
    return kSmallestPoints;
}

std::vector<std::string> CaptionLines(std::string_view caption) {
    std::vector<std::string> lines;
    // An empty caption passes the <= test and gives one empty line.
    for (std::size_t at = 0; at <= caption.size();) {
        // Two blanks start a run, so single blanks between words stay within a line.
        const std::size_t run = caption.find("  ", at);
        lines.emplace_back(caption.substr(at, run == std::string_view::npos ? std::string_view::npos : run - at));
        if (run == std::string_view::npos) break;
        at = caption.find_first_not_of(' ', run);
        // Blanks at the end add no empty line: "A  " gives just "A".
        if (at == std::string_view::npos) break;
    }
    return lines;
}

std::span<const ButtonDesign> Buttons() { return kButtons; }
std::span<const LabelDesign> Labels() { return kLabels; }
std::span<const BoxDesign> Boxes() { return kBoxes; }
std::span<const LineDesign> Lines() { return kLines; }

}  // namespace app
