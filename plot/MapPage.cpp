// The report's Movement Analysis Profile: a pair of bars per Gait Variable
// Score (left red, right green), the sides' GPS and the overall GPS last,
// and across each pair a line at the lab's control strides' own score.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/Painters.h"
#include "plot/ReportHeading.h"
#include "plot/Text.h"

namespace plot {

namespace {

constexpr Color kControlLine{60, 60, 60};

// One slot of the chart. Each score may be missing on its own; its bar or line is then left out
// and the others are still drawn.
struct Group {
    std::string Name;
    std::optional<double> Left, Right, Control;
};

std::vector<Group> Groups(const MovementProfile& profile) {
    std::vector<Group> groups;
    const auto variables = clinic::GaitProfileVariables();
    // One index serves the names, both sides and the controls, so all four must keep the same
    // order.
    for (std::size_t v = 0; v < clinic::kGaitVariableCount; ++v)
        groups.push_back({std::string(variables[v].Name), profile.Trial.Left.Scores[v], profile.Trial.Right.Scores[v],
                          profile.Controls.Scores[v]});
    // Added last, so it stands at the right end. It makes one group more than there are variables,
    // which is why PaintMapPage divides the width by the size of this list.
    groups.push_back({"GPS", profile.Trial.Left.Gps, profile.Trial.Right.Gps, profile.Controls.Gps});
    return groups;
}

std::string Score(const std::optional<double>& value) {
    if (!value) return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

std::string Shortfall(const char* side, const clinic::SideProfile& profile) {
    return std::string(side) + ": " + std::to_string(profile.Variables) + " of " +
           std::to_string(clinic::kGaitVariableCount) + " variables";
}

void DrawBar(Canvas& canvas, const PanelFrame& frame, double left, double width, const std::optional<double>& value,
             Color colour) {
    // Neither bar nor number is drawn without a finite value, so a missing score cannot be taken
    // for a score of zero.
    if (!value || !std::isfinite(*value)) return;
    // Device y grows downwards, so the value gives the bar's top and zero its bottom. The bar
    // stands on the axis because PaintMapPage starts the y range at 0.
    const double top = frame.YToDevice(*value), bottom = frame.YToDevice(0);
    canvas.FillRect({left, top, width, bottom - top}, colour);
    // The box is 10 units wider than the bar on both sides, so a number broader than a narrow bar
    // stays centred over it.
    DrawText(canvas, {left - 10, top - kReportStyle.Text * 1.4, width + 20, kReportStyle.Text * 1.3}, Score(value),
             {kReportStyle.Text * 0.9, false}, kBlack, HAlign::Center, VAlign::Bottom);
}

// The variable's name in two lines under its bars.
void DrawGroupName(Canvas& canvas, const Rect& box, const std::string& name) {
    // The split is at the first space, and the second line takes all the rest. Without a space, as
    // in "GPS", find returns npos, substr gives the whole name and the second line is skipped.
    const std::size_t space = name.find(' ');
    const Font font{kReportStyle.Text, false};
    const double line = kReportStyle.Text * 1.3;
    DrawText(canvas, {box.Left, box.Top, box.Width, line}, name.substr(0, space), font, kBlack, HAlign::Center,
             VAlign::Top);
    if (space != std::string::npos)
        DrawText(canvas, {box.Left, box.Top + line, box.Width, line}, name.substr(space + 1), font, kBlack,
                 HAlign::Center, VAlign::Top);
}

// The frame, the y grid with its degrees, and the chart's name; the groups need no x ticks.
void DrawScoreAxis(Canvas& canvas, const PanelFrame& frame) {
    const Font font{kReportStyle.Text, false};
    const Ticks ticks = RoundTicks(frame.Y, YTickCount(frame.Area, kReportStyle));
    for (const double value : ticks.Values) {
        const double y = frame.YToDevice(value);
        canvas.Line({frame.Area.Left, y}, {frame.Area.Right(), y}, {{225, 225, 225}, 1});
        // The box ends 6 units left of the axis and reaches 10 units above and below the grid
        // line, which centres the text on it.
        DrawText(canvas, {frame.Area.Left - 60, y - 10, 54, 20}, TickText(value, ticks.Step), font, kBlack,
                 HAlign::Right, VAlign::Middle);
    }
    canvas.Outline(frame.Area, {kBlack, 1});
    DrawText(canvas,
             {frame.Area.Left, frame.Area.Top - kReportStyle.Text * 2, frame.Area.Width, kReportStyle.Text * 1.6},
             "Gait Variable Scores and Gait Profile Score (deg)", {kReportStyle.Text * 1.2, true}, kBlack, HAlign::Left,
             VAlign::Middle);
}

}  // namespace

void PaintMapPage(Canvas& canvas, const ReportModel& report, int pageIndex) {
    // The profile must be filled in before this page is painted; AddNormalData does that for a
    // report.
    const MovementProfile& profile = *report.Profile;
    const Rect below = DrawReportHeading(canvas, report, "Movement Analysis Profile", pageIndex);
    const std::vector<Group> groups = Groups(profile);

    // Starting at 1 gives the axis a height even when every score is missing. The control scores
    // count too, so their lines stay inside the chart.
    double highest = 1;
    for (const Group& g : groups)
        for (const auto& v : {g.Left, g.Right, g.Control})
            if (v && std::isfinite(*v)) highest = std::max(highest, *v);
    // The 110 units taken off the bottom are for the group names, the key and the overall score.
    const Rect chart = below.Adjusted(40, 40, -20, -110);
    const Rect plotArea = PlotAreaIn(chart, kReportStyle);
    // The x range only counts the groups; bars are placed by slot below. The extra tenth leaves
    // room for the number over the highest bar: with five ticks wanted, 10 becomes 11, the step 5,
    // and the axis ends at 15.
    const PanelFrame frame{plotArea,
                           {0, static_cast<double>(groups.size())},
                           RoundedOut({0, highest * 1.1}, YTickCount(plotArea, kReportStyle))};
    DrawScoreAxis(canvas, frame);

    const double slot = plotArea.Width / static_cast<double>(groups.size());
    const double bar = slot * 0.3;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        const double middle = plotArea.Left + slot * (static_cast<double>(i) + 0.5);
        DrawBar(canvas, frame, middle - bar - 1, bar, g.Left, SideColor(c3d::SideCode::Left));
        DrawBar(canvas, frame, middle + 1, bar, g.Right, SideColor(c3d::SideCode::Right));
        // Drawn after both bars, which would otherwise hide the line where they are taller.
        if (g.Control && std::isfinite(*g.Control)) {
            const double y = frame.YToDevice(*g.Control);
            canvas.Line({middle - slot * 0.42, y}, {middle + slot * 0.42, y}, {kControlLine, 2, {6, 3}});
        }
        DrawGroupName(canvas, {middle - slot / 2, plotArea.Bottom() + 6, slot, kReportStyle.Text * 3}, g.Name);
    }

    // The key and the overall score under the chart.
    double y = plotArea.Bottom() + kReportStyle.Text * 5;
    const Font font{kReportStyle.Text * 1.2, false};
    double x = plotArea.Left;
    for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        canvas.FillRect({x, y, 24, kReportStyle.Text * 1.4}, SideColor(side));
        // DrawText returns the width of the text, so the next swatch, and after the loop the
        // dashed sample, follows the name with a gap of 24 units.
        x += 32 +
             DrawText(canvas, {x + 32, y, 200, kReportStyle.Text * 1.4}, c3d::SideName(side), font, kBlack,
                      HAlign::Left, VAlign::Middle) +
             24;
    }
    canvas.Line({x, y + kReportStyle.Text * 0.7}, {x + 40, y + kReportStyle.Text * 0.7}, {kControlLine, 2, {6, 3}});
    DrawText(canvas, {x + 48, y, 600, kReportStyle.Text * 1.4},
             "the control strides' own scores (" + Latin1ToUtf8(profile.NormsName) + ")", font, kBlack, HAlign::Left,
             VAlign::Middle);
    y += kReportStyle.Text * 2.4;
    std::string overall = "Overall GPS: " + Score(profile.Trial.Overall) + " deg";
    constexpr int kAll = static_cast<int>(clinic::kGaitVariableCount);
    // One side falling short is enough to list the counts of both, so the reader can compare what
    // the two scores rest on.
    if (profile.Trial.Left.Variables < kAll || profile.Trial.Right.Variables < kAll)
        overall += "     " + Shortfall("Left", profile.Trial.Left) + ", " + Shortfall("right", profile.Trial.Right);
    DrawText(canvas, {plotArea.Left, y, plotArea.Width, kReportStyle.Text * 1.6}, overall,
             {kReportStyle.Text * 1.3, true}, kBlack, HAlign::Left, VAlign::Middle);
}

}  // namespace plot
