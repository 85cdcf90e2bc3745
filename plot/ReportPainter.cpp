// A page of the gait report: a heading with the trial's file, subject and
// date; a grid of the page's rows by the three planes, left and right
// overlaid as mean and band; beside it the sides' key and, on the first
// page, the stride table.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/CyclePanel.h"
#include "plot/Painters.h"
#include "plot/ReportHeading.h"
#include "plot/Text.h"

namespace plot {

namespace {

// Width taken off the right of the page for the key and the tables; 16 of it is the gap to the
// grid, which leaves them 234.
constexpr double kSideColumn = 250;

// One decimal for cadence and percentages, two for other units: 112.34 steps/min reads "112.3",
// 1.104 m reads "1.10". snprintf cuts at 63 characters, so a huge value cannot overrun the buffer.
std::string Number(double value, const std::string& unit) {
    const int decimals = unit == "steps/min" || unit == "%" ? 1 : 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1.10 ± 0.02", "1.10" for one stride, "–" for none, "treadmill" for a length of a treadmill trial.
std::string SummaryText(const clinic::StrideTableRow& row, const clinic::SideSummary& side) {
    // Tested before the mean, so a treadmill row shows the word even where a mean is present.
    if (row.Treadmill) return "treadmill";
    if (!side.Mean) return "–";
    std::string text = Number(*side.Mean, row.Unit);
    if (side.Sd) text += " ± " + Number(*side.Sd, row.Unit);
    return text;
}

double TableLine() { return kReportStyle.Text * 1.75; }

// The table's height: its title and head, a line per row and one of 0.8 per row with stored values.
double StrideTableHeight(const std::vector<clinic::StrideTableRow>& rows) {
    // DrawStrideTable moves down by the same steps, and the trial list and the trial pages are
    // placed by this height, so the two must change together. Three rows, one of them with a
    // stored value, take 2 + 1 + 1 + 1.8 = 5.8 lines.
    double lines = 2;
    for (const clinic::StrideTableRow& row : rows) lines += row.Stored[0] || row.Stored[1] ? 1.8 : 1;
    return lines * TableLine();
}

// The strides a side's table counts: those of its fullest row.
int TableStrides(const std::vector<clinic::StrideTableRow>& rows, std::size_t side) {
    // Rows may hold different numbers of values, so the largest N stands for the side; an empty
    // table gives 0.
    int n = 0;
    for (const clinic::StrideTableRow& row : rows) n = std::max(n, row.Sides[side].N);
    return n;
}

// The box gives the place and the width; how far down the table reaches follows from its rows,
// which StrideTableHeight works out beforehand.
void DrawStrideTable(Canvas& canvas, const Rect& box, const std::string& title,
                     const std::vector<clinic::StrideTableRow>& rows) {
    const double line = TableLine();
    DrawText(canvas, {box.Left, box.Top, box.Width, line}, title, {kReportStyle.Text * 1.2, true}, kBlack, HAlign::Left,
             VAlign::Middle);
    // Left edges of name, unit, left and right as fractions of the width. A column runs to the
    // start of the next, less 3 so that right-aligned numbers keep clear of it: in a width of 234
    // the left side's column starts at 121.68 and the right side's at 177.84.
    const double columns[] = {0, 0.35, 0.52, 0.76};
    Font font{kReportStyle.Text * 0.9, true};
    // The font is captured by reference, so changing it after the head row changes the cells drawn
    // from then on.
    const auto cell = [&](int column, double y, const std::string& text, HAlign align, Color colour) {
        const double left = box.Left + columns[column] * box.Width;
        const double right = column == 3 ? box.Right() : box.Left + columns[column + 1] * box.Width;
        DrawText(canvas, {left, y, right - left - 3, line}, text, font, colour, align, VAlign::Middle);
    };
    double y = box.Top + line;
    cell(1, y, "Unit", HAlign::Left, kBlack);
    cell(2, y, "L n=" + std::to_string(TableStrides(rows, 0)), HAlign::Right, SideColor(c3d::SideCode::Left));
    cell(3, y, "R n=" + std::to_string(TableStrides(rows, 1)), HAlign::Right, SideColor(c3d::SideCode::Right));
    font = {kReportStyle.Text * 0.85, false};
    const Color grey{110, 110, 110};
    for (const clinic::StrideTableRow& row : rows) {
        y += line;
        canvas.Line({box.Left, y}, {box.Right(), y}, {{220, 220, 220}, 1});
        cell(0, y, Latin1ToUtf8(row.Name), HAlign::Left, kBlack);
        cell(1, y, Latin1ToUtf8(row.Unit), HAlign::Left, kBlack);
        cell(2, y, SummaryText(row, row.Sides[0]), HAlign::Right, kBlack);
        cell(3, y, SummaryText(row, row.Sides[1]), HAlign::Right, kBlack);
        if (!row.Stored[0] && !row.Stored[1]) continue;
        // The stored values' centre lies 0.7 of a line below the row's own values and 1.1 above
        // the next row's, so they read as part of the row above them.
        y += line * 0.8;
        cell(0, y - line * 0.1, "  stored in the file", HAlign::Left, grey);
        for (std::size_t side = 0; side < 2; ++side)
            if (row.Stored[side])
                cell(static_cast<int>(2 + side), y - line * 0.1, Number(*row.Stored[side], row.Unit), HAlign::Right,
                     grey);
    }
}

std::string TableTitle(const ReportModel& report) {
    return report.Clinical ? "Stride table (clinical), mean ± SD" : "Stride table, mean ± SD";
}

// A session's trials under its table, each with its strides per side, as far as the column reaches.
void DrawTrialList(Canvas& canvas, const Rect& box, const ReportModel& report) {
    const double line = kReportStyle.Text * 1.5;
    DrawText(canvas, {box.Left, box.Top, box.Width, line},
             "All " + std::to_string(report.Trials.size()) + " trials; strides L / R:", {kReportStyle.Text, true},
             kBlack, HAlign::Left, VAlign::Middle);
    const Font font{kReportStyle.Text * 0.85, false};
    double y = box.Top + line;
    for (const SessionTrial& trial : report.Trials) {
        // Stops before a line that would cross the bottom. The title gives the number of all
        // trials, so a shortened list can be told from a full one.
        if (y + line > box.Bottom()) break;
        DrawText(canvas, {box.Left, y, box.Width * 0.7, line}, Latin1ToUtf8(trial.FileName), font, kBlack, HAlign::Left,
                 VAlign::Middle);
        // Same line as the name, but over the full width and right-aligned; the name keeps to the
        // left 70 %.
        DrawText(canvas, {box.Left, y, box.Width, line},
                 std::to_string(TableStrides(trial.StrideTable, 0)) + " / " +
                     std::to_string(TableStrides(trial.StrideTable, 1)),
                 font, kBlack, HAlign::Right, VAlign::Middle);
        y += line;
    }
}

// The strides-per-trial pages: three columns of tables, as many rows as the tallest table allows.
constexpr std::size_t kTableColumns = 3;
constexpr double kTableGap = 24;

// Sized by the tallest table of all trials, not of one page, so that the pages hold equally many
// and a trial's page follows from its index alone.
std::size_t TablesPerPage(const ReportModel& report) {
    double tallest = 0;
    for (const SessionTrial& trial : report.Trials) tallest = std::max(tallest, StrideTableHeight(trial.StrideTable));
    // The height DrawReportHeading leaves: the page less its margins of 18 above and below, the
    // heading's two title sizes and the 4 beneath it. A change there needs the same change here.
    const double room = kReportPage.Height - 36 - kReportStyle.Title * 2 - 4;
    // n rows need n tables but n - 1 gaps, hence the gap added to the room: 500 of room and tables
    // of 150 give 524 / 174, so 3 rows and 9 tables. At least one row is kept even for a table
    // taller than the page, which also keeps TrialPageCount from dividing by zero.
    const auto rows = static_cast<std::size_t>(std::max(1.0, std::floor((room + kTableGap) / (tallest + kTableGap))));
    return rows * kTableColumns;
}

int TrialPageCount(const ReportModel& report) {
    if (report.Trials.empty()) return 0;
    const std::size_t perPage = TablesPerPage(report);
    // Rounds up, so a part-filled last page counts: 10 trials at 9 per page give (10 + 8) / 9 = 2.
    return static_cast<int>((report.Trials.size() + perPage - 1) / perPage);
}

// trialPage counts from the first of these pages and picks the trials; pageIndex counts over the
// whole report and goes into the heading.
void PaintTrialPage(Canvas& canvas, const ReportModel& report, int trialPage, int pageIndex) {
    const Rect below = DrawReportHeading(canvas, report, "Strides per trial", pageIndex);
    const std::size_t perPage = TablesPerPage(report);
    const double width = (below.Width - kTableGap * (kTableColumns - 1)) / kTableColumns;
    double top = below.Top + 10, tallest = 0;
    const std::size_t first = static_cast<std::size_t>(trialPage) * perPage;
    for (std::size_t i = first; i < std::min(report.Trials.size(), first + perPage); ++i) {
        const std::size_t column = (i - first) % kTableColumns;
        // A new row starts below the tallest table of the row just finished, so rows of short
        // tables stand closer together. The test on first keeps the page's first table at the top.
        if (column == 0 && i > first) {
            top += tallest + kTableGap;
            tallest = 0;
        }
        const SessionTrial& trial = report.Trials[i];
        const double height = StrideTableHeight(trial.StrideTable);
        tallest = std::max(tallest, height);
        DrawStrideTable(canvas, {below.Left + static_cast<double>(column) * (width + kTableGap), top, width, height},
                        Latin1ToUtf8(trial.FileName), trial.StrideTable);
    }
}

// The planes keep their columns; a row's only other panel (power) stands first.
std::size_t ReportColumn(const CyclePanelPlan& panel, std::size_t index) {
    if (panel.Name == "Sagittal") return 0;
    if (panel.Name == "Coronal") return 1;
    if (panel.Name == "Transverse") return 2;
    // Another name falls back on the panel's place in its row, so panels named X, Y and Z fill the
    // three columns in order.
    return index;
}

// Draws a sample per side, a pale band with the mean line through its middle. The two entries take
// four text sizes together, and PaintReportPage places the normal band's key just below by that
// figure.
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

// "Trials: a.c3d, b.c3d, c.c3d" where it fits the room, else "5 trials: a.c3d to e.c3d".
std::string TrialsText(const ReportModel& report, double room, const Font& font) {
    // The names are measured in the encoding TextWidth reads, not in UTF-8, where one accented
    // letter is two bytes. The short form takes the first and last trial, so there must be at
    // least one; the heading asks for this text only when there is.
    std::string names;
    for (const SessionTrial& trial : report.Trials) names += (names.empty() ? "" : ", ") + Latin1ToUtf8(trial.FileName);
    const std::string all = "Trials: " + names;
    if (TextWidth(ToWinAnsi(all), font) <= room) return all;
    return std::to_string(report.Trials.size()) + " trials: " + Latin1ToUtf8(report.Trials.front().FileName) + " to " +
           Latin1ToUtf8(report.Trials.back().FileName);
}

}  // namespace

Rect DrawReportHeading(Canvas& canvas, const ReportModel& report, const std::string& title, int pageIndex) {
    const Rect whole{0, 0, kReportPage.Width, kReportPage.Height};
    // The fill covers the whole page, so the heading has to be drawn before anything else on it.
    canvas.FillRect(whole, kWhite);
    const Rect inner = whole.Adjusted(24, 18, -24, -18);

    const Rect heading{inner.Left, inner.Top, inner.Width, kReportStyle.Title * 2};
    const double titleWidth = DrawText(canvas, heading, "Gait report: " + Latin1ToUtf8(title),
                                       {kReportStyle.Title, true}, kBlack, HAlign::Left, VAlign::Middle);
    const Font font{kReportStyle.Text * 1.2, false};
    std::string rest;
    if (!report.Subject.empty())
        rest +=
            "     Subject: " + Latin1ToUtf8(report.Subject) + (report.SubjectGuessed ? " (from the file names)" : "");
    if (!report.Date.empty()) rest += "     Date: " + Latin1ToUtf8(report.Date);
    rest += "     Page " + std::to_string(pageIndex + 1) + " of " + std::to_string(ReportPageCount(report));
    // Title and details share one line, from the left and from the right. The text after the names
    // is therefore built first: its width, the title's and a gap of 30 are what the list of trials
    // has to leave free.
    const std::string about =
        (report.Trials.empty()
             ? "File: " + Latin1ToUtf8(report.FileName)
             : TrialsText(report, inner.Width - titleWidth - 30 - TextWidth(ToWinAnsi(rest), font), font)) +
        rest;
    DrawText(canvas, heading, about, font, kBlack, HAlign::Right, VAlign::Middle);
    canvas.Line({inner.Left, heading.Bottom()}, {inner.Right(), heading.Bottom()}, {{120, 120, 120}, 1});
    return {inner.Left, heading.Bottom() + 4, inner.Width, inner.Bottom() - heading.Bottom() - 4};
}

// Must agree with the order PaintReportPage goes by: curve pages, trial pages, then the profile.
// Two curve pages, ten trials at nine per page and a profile make 2 + 2 + 1 = 5.
int ReportPageCount(const ReportModel& report) {
    return static_cast<int>(report.Pages.size()) + TrialPageCount(report) + (report.Profile ? 1 : 0);
}

void PaintReportPage(Canvas& canvas, const ReportModel& report, int pageIndex) {
    const int curvePages = static_cast<int>(report.Pages.size());
    if (pageIndex >= curvePages && pageIndex < curvePages + TrialPageCount(report))
        return PaintTrialPage(canvas, report, pageIndex - curvePages, pageIndex);
    if (report.Profile && pageIndex == curvePages + TrialPageCount(report))
        return PaintMapPage(canvas, report, pageIndex);
    // An index outside the report draws nothing, not even the white page.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(report.Pages.size())) return;
    const ReportPage& page = report.Pages[static_cast<std::size_t>(pageIndex)];
    const Rect below = DrawReportHeading(canvas, report, page.Title, pageIndex);
    const Rect grid{below.Left, below.Top, below.Width - kSideColumn, below.Height};
    const Rect side{grid.Right() + 16, grid.Top + 10, kSideColumn - 16, grid.Height - 10};
    DrawKey(canvas, side);
    if (report.Profile) DrawNormBandKey(canvas, side.Adjusted(0, kReportStyle.Text * 4, 0, 0), kReportStyle.Text);
    if (pageIndex == 0) {
        // The table starts six text sizes down whether or not the normal band's key is drawn above
        // it, so its place is the same in both cases.
        const Rect table = side.Adjusted(0, kReportStyle.Text * 6, 0, 0);
        DrawStrideTable(canvas, table, TableTitle(report), report.StrideTable);
        if (!report.Trials.empty())
            DrawTrialList(canvas, table.Adjusted(0, StrideTableHeight(report.StrideTable) + kReportStyle.Text, 0, 0),
                          report);
    }

    if (page.Rows.empty())
        DrawText(canvas, grid, "The trial holds none of this page's curves.", {kReportStyle.Text * 1.4, false}, kBlack,
                 HAlign::Center, VAlign::Middle);
    // Shares the height among at least five rows, so a page of three has panels as tall as a page
    // of five and stays empty below. In a height of 500 a row takes 100, and with six rows 83.3.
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
            // Comes before the frame because the number of y ticks depends on the plot area, and
            // the value range is rounded out to suit that number.
            PanelFrame frame{plotArea, kCycleRange,
                             RoundedOut(CycleValueRange(row, panel, false), YTickCount(plotArea, kReportStyle)),
                             kCycleTicks};
            DrawFrame(canvas, frame, Latin1ToUtf8(row.Title) + " · " + panel.Name + NormBandNote(row, panel.Component),
                      Latin1ToUtf8(row.Unit), r + 1 == page.Rows.size() ? "% gait cycle" : "", kReportStyle);
            DrawCyclePanel(canvas, frame, row, panel.Component, false);
            // Lifts the clip so that none carries over from the curves to the counts and direction
            // words written next.
            canvas.Clip(std::nullopt);
            DrawStrideCounts(canvas, frame, row, kReportStyle.Text * 0.9);
            DrawDirections(canvas, frame, panel, kReportStyle.Text);
        }
    }
}

}  // namespace plot
