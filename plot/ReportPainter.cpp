// A page of the gait report: a heading with the trial's file, subject and
// date; a grid of the page's rows by the three planes, left and right
// overlaid as mean and band; beside it the sides' key and, on the first
// page, the stride table.
#include <algorithm>
#include <cstdio>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"
#include "plot/ReportHeading.h"
#include "plot/Text.h"

namespace plot {

namespace {

constexpr double kSideColumn = 250;

std::string Number(double value, const std::string& unit) {
    const int decimals = unit == "steps/min" || unit == "%" ? 1 : 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1.10 ± 0.02", "1.10" for one stride, "–" for none, "treadmill" for a length of a treadmill trial.
std::string SummaryText(const clinic::StrideTableRow& row, const clinic::SideSummary& side) {
    if (row.Treadmill) return "treadmill";
    if (!side.Mean) return "–";
    std::string text = Number(*side.Mean, row.Unit);
    if (side.Sd) text += " ± " + Number(*side.Sd, row.Unit);
    return text;
}

void DrawStrideTable(Canvas& canvas, const Rect& box, const ReportModel& report) {
    const double line = kReportStyle.Text * 1.75;
    DrawText(canvas, {box.Left, box.Top, box.Width, line},
             report.Clinical ? "Stride table (clinical), mean ± SD" : "Stride table, mean ± SD",
             {kReportStyle.Text * 1.2, true}, kBlack, HAlign::Left, VAlign::Middle);
    const double columns[] = {0, 0.35, 0.52, 0.76};
    Font font{kReportStyle.Text * 0.9, true};
    const auto cell = [&](int column, double y, const std::string& text, HAlign align, Color colour) {
        const double left = box.Left + columns[column] * box.Width;
        const double right = column == 3 ? box.Right() : box.Left + columns[column + 1] * box.Width;
        DrawText(canvas, {left, y, right - left - 3, line}, text, font, colour, align, VAlign::Middle);
    };
    const auto counted = [&](std::size_t side) {
        int n = 0;
        for (const clinic::StrideTableRow& row : report.StrideTable) n = std::max(n, row.Sides[side].N);
        return std::to_string(n);
    };
    double y = box.Top + line;
    cell(1, y, "Unit", HAlign::Left, kBlack);
    cell(2, y, "L n=" + counted(0), HAlign::Right, SideColor(c3d::SideCode::Left));
    cell(3, y, "R n=" + counted(1), HAlign::Right, SideColor(c3d::SideCode::Right));
    font = {kReportStyle.Text * 0.85, false};
    const Color grey{110, 110, 110};
    for (const clinic::StrideTableRow& row : report.StrideTable) {
        y += line;
        canvas.Line({box.Left, y}, {box.Right(), y}, {{220, 220, 220}, 1});
        cell(0, y, Latin1ToUtf8(row.Name), HAlign::Left, kBlack);
        cell(1, y, Latin1ToUtf8(row.Unit), HAlign::Left, kBlack);
        cell(2, y, SummaryText(row, row.Sides[0]), HAlign::Right, kBlack);
        cell(3, y, SummaryText(row, row.Sides[1]), HAlign::Right, kBlack);
        if (!row.Stored[0] && !row.Stored[1]) continue;
        y += line * 0.8;
        cell(0, y - line * 0.1, "  stored in the file", HAlign::Left, grey);
        for (std::size_t side = 0; side < 2; ++side)
            if (row.Stored[side])
                cell(static_cast<int>(2 + side), y - line * 0.1, Number(*row.Stored[side], row.Unit), HAlign::Right,
                     grey);
    }
}

// The planes keep their columns; a row's only other panel (power) stands first.
std::size_t ReportColumn(const CyclePanelPlan& panel, std::size_t index) {
    if (panel.Name == "Sagittal") return 0;
    if (panel.Name == "Coronal") return 1;
    if (panel.Name == "Transverse") return 2;
    return index;
}

void DrawKey(Canvas& canvas, const Rect& box) {
    double y = box.Top;
    for (c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        const Color color = SideColor(side);
        canvas.FillRect({box.Left, y + 2, 28, kReportStyle.Text * 1.4}, color.WithAlpha(45));
        const double middle = y + 2 + kReportStyle.Text * 0.7;
        canvas.Line({box.Left, middle}, {box.Left + 28, middle}, {color, 2.4});
        DrawText(
            canvas, {box.Left + 36, y, box.Width - 36, kReportStyle.Text * 1.8},
            side == c3d::SideCode::Left ? "Left: mean ± 1 SD, dashed foot off" : "Right: mean ± 1 SD, dashed foot off",
            {kReportStyle.Text, false}, kBlack, HAlign::Left, VAlign::Middle);
        y += kReportStyle.Text * 2;
    }
}

}  // namespace

Rect DrawReportHeading(Canvas& canvas, const ReportModel& report, const std::string& title, int pageIndex) {
    const Rect whole{0, 0, kReportPage.Width, kReportPage.Height};
    canvas.FillRect(whole, kWhite);
    const Rect inner = whole.Adjusted(24, 18, -24, -18);

    const Rect heading{inner.Left, inner.Top, inner.Width, kReportStyle.Title * 2};
    DrawText(canvas, heading, "Gait report: " + Latin1ToUtf8(title), {kReportStyle.Title, true}, kBlack, HAlign::Left,
             VAlign::Middle);
    std::string about = "File: " + Latin1ToUtf8(report.FileName);
    if (!report.Subject.empty()) about += "     Subject: " + Latin1ToUtf8(report.Subject);
    if (!report.Date.empty()) about += "     Date: " + Latin1ToUtf8(report.Date);
    about += "     Page " + std::to_string(pageIndex + 1) + " of " + std::to_string(ReportPageCount(report));
    DrawText(canvas, heading, about, {kReportStyle.Text * 1.2, false}, kBlack, HAlign::Right, VAlign::Middle);
    canvas.Line({inner.Left, heading.Bottom()}, {inner.Right(), heading.Bottom()}, {{120, 120, 120}, 1});
    return {inner.Left, heading.Bottom() + 4, inner.Width, inner.Bottom() - heading.Bottom() - 4};
}

int ReportPageCount(const ReportModel& report) {
    return static_cast<int>(report.Pages.size()) + (report.Profile ? 1 : 0);
}

void PaintReportPage(Canvas& canvas, const ReportModel& report, int pageIndex) {
    if (report.Profile && pageIndex == static_cast<int>(report.Pages.size()))
        return PaintMapPage(canvas, report, pageIndex);
    if (pageIndex < 0 || pageIndex >= static_cast<int>(report.Pages.size())) return;
    const ReportPage& page = report.Pages[static_cast<std::size_t>(pageIndex)];
    const Rect below = DrawReportHeading(canvas, report, page.Title, pageIndex);
    const Rect grid{below.Left, below.Top, below.Width - kSideColumn, below.Height};
    const Rect side{grid.Right() + 16, grid.Top + 10, kSideColumn - 16, grid.Height - 10};
    DrawKey(canvas, side);
    if (report.Profile) DrawNormBandKey(canvas, side.Adjusted(0, kReportStyle.Text * 4, 0, 0), kReportStyle.Text);
    if (pageIndex == 0) DrawStrideTable(canvas, side.Adjusted(0, kReportStyle.Text * 6, 0, 0), report);

    if (page.Rows.empty())
        DrawText(canvas, grid, "The trial holds none of this page's curves.", {kReportStyle.Text * 1.4, false}, kBlack,
                 HAlign::Center, VAlign::Middle);
    const double rowHeight = grid.Height / static_cast<double>(std::max<std::size_t>(5, page.Rows.size()));
    const double columnWidth = grid.Width / 3;
    for (std::size_t r = 0; r < page.Rows.size(); ++r) {
        const NormalizedModel& row = page.Rows[r];
        for (std::size_t p = 0; p < row.Panels.size(); ++p) {
            const CyclePanelPlan& panel = row.Panels[p];
            const double column = static_cast<double>(ReportColumn(panel, p));
            const Rect box{grid.Left + column * columnWidth, grid.Top + static_cast<double>(r) * rowHeight, columnWidth,
                           rowHeight};
            const Rect plotArea = PlotAreaIn(box, kReportStyle);
            PanelFrame frame{plotArea, kCycleRange,
                             RoundedOut(CycleValueRange(row, panel, false), YTickCount(plotArea, kReportStyle)),
                             kCycleTicks};
            DrawFrame(canvas, frame, Latin1ToUtf8(row.Title) + " · " + panel.Name + NormBandNote(row, panel.Component),
                      Latin1ToUtf8(row.Unit), r + 1 == page.Rows.size() ? "% gait cycle" : "", kReportStyle);
            DrawCyclePanel(canvas, frame, row, panel.Component, false);
            canvas.Clip(std::nullopt);
            DrawStrideCounts(canvas, frame, row, kReportStyle.Text * 0.9);
            DrawDirections(canvas, frame, panel, kReportStyle.Text);
        }
    }
}

}  // namespace plot
