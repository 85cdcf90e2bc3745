// A page of the gait report: a heading with the trial's file, subject and
// date; a grid of the page's rows by the three planes, left and right
// overlaid as mean and band; beside it the sides' key and, on the first
// page, the stride measures' means.
#include <algorithm>
#include <cstdio>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"
#include "plot/ReportHeading.h"
#include "plot/Text.h"

namespace plot {

namespace {

constexpr double kSideColumn = 250;

std::string MeanText(const std::optional<double>& mean, const std::string& unit) {
    if (!mean) return "–";
    const int decimals = unit == "steps/min" ? 1 : unit == "%" ? 1 : 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *mean);
    return text;
}

void DrawMeasures(Canvas& canvas, const Rect& box, const ReportModel& report) {
    const double line = kReportStyle.Text * 2;
    DrawText(canvas, {box.Left, box.Top, box.Width, line}, "Stride measures (means)", {kReportStyle.Text * 1.2, true},
             kBlack, HAlign::Left, VAlign::Middle);
    const double columns[] = {0, 0.44, 0.64, 0.84};
    Font font{kReportStyle.Text, true};
    const auto cell = [&](int column, double y, const std::string& text, HAlign align, Color colour) {
        const double left = box.Left + columns[column] * box.Width;
        const double right = column == 3 ? box.Right() : box.Left + columns[column + 1] * box.Width;
        DrawText(canvas, {left, y, right - left - 4, line}, text, font, colour, align, VAlign::Middle);
    };
    double y = box.Top + line;
    cell(1, y, "Unit", HAlign::Left, kBlack);
    cell(2, y, "Left", HAlign::Right, SideColor(c3d::SideCode::Left));
    cell(3, y, "Right", HAlign::Right, SideColor(c3d::SideCode::Right));
    font.Bold = false;
    for (const MeasureRow& row : report.Measures) {
        y += line;
        canvas.Line({box.Left, y}, {box.Right(), y}, {{220, 220, 220}, 1});
        cell(0, y, Latin1ToUtf8(row.Name), HAlign::Left, kBlack);
        cell(1, y, Latin1ToUtf8(row.Unit), HAlign::Left, kBlack);
        cell(2, y, MeanText(row.Means[0], row.Unit), HAlign::Right, kBlack);
        cell(3, y, MeanText(row.Means[1], row.Unit), HAlign::Right, kBlack);
    }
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
    if (pageIndex == 0) DrawMeasures(canvas, side.Adjusted(0, kReportStyle.Text * 6, 0, 0), report);

    if (page.Rows.empty())
        DrawText(canvas, grid, "The trial holds none of this page's curves.", {kReportStyle.Text * 1.4, false}, kBlack,
                 HAlign::Center, VAlign::Middle);
    const double rowHeight = grid.Height / static_cast<double>(std::max<std::size_t>(5, page.Rows.size()));
    const double columnWidth = grid.Width / 3;
    for (std::size_t r = 0; r < page.Rows.size(); ++r) {
        const NormalizedModel& row = page.Rows[r];
        for (std::size_t c = 0; c < 3; ++c) {
            const Rect box{grid.Left + static_cast<double>(c) * columnWidth,
                           grid.Top + static_cast<double>(r) * rowHeight, columnWidth, rowHeight};
            const Rect plotArea = PlotAreaIn(box, kReportStyle);
            PanelFrame frame{plotArea, kCycleRange,
                             RoundedOut(CycleValueRange(row, c, false), YTickCount(plotArea, kReportStyle))};
            DrawFrame(canvas, frame, Latin1ToUtf8(row.Title) + " · " + row.PanelNames[c] + NormBandNote(row, c),
                      Latin1ToUtf8(row.Unit), r + 1 == page.Rows.size() ? "% gait cycle" : "", kReportStyle);
            DrawCyclePanel(canvas, frame, row, c, false);
            canvas.Clip(std::nullopt);
        }
    }
}

}  // namespace plot
