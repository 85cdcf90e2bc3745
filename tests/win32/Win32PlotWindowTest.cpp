// The Win32 plot window driven by the messages a user's mouse sends, shown
// for real under Wine: the wheel zooms round the cursor, a drag pans, the
// read-out names the place under the cursor, Save writes what is shown, and
// a picture drawn anew with normal data gains its pages.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "app/window/win32/PlotWindow.h"
#include "platform/win32/Utf16.h"
#include "plot/NormalDataPlot.h"
#include "tests/plot/PlotFixtures.h"

namespace {

LPARAM ClientPoint(POINT p) { return MAKELPARAM(p.x, p.y); }

LPARAM ScreenPoint(HWND window, POINT p) {
    ClientToScreen(window, &p);
    return MAKELPARAM(p.x, p.y);
}

std::string ReadOutOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(FindWindowExW(window, nullptr, L"STATIC", nullptr), text, 256);
    return platform::win32::Utf8(text);
}

TEST(Win32PlotWindow, WheelZoomsRoundTheCursorDragPansAndTheReadOutFollows) {
    testsupport::OpenedTrial t(testsupport::KnownCurveTrial());
    const plot::TimeSeriesModel series = plot::BuildTimeSeries(t.trial, "LKneeAngles");
    app::win32::PlotWindow plot(series, "LKneeAngles - walk.c3d", "walk-LKneeAngles.png", nullptr);
    const HWND window = plot.Handle();
    ASSERT_TRUE(window);
    ASSERT_FALSE(plot.Frames().empty()) << "painted when shown";
    EXPECT_FALSE(plot.View().View());
    const plot::Range whole = plot.View().Shown();

    // A quarter into the plot area: the time under the cursor stays there.
    const plot::PanelFrame before = plot.Frames().front();
    const POINT at{static_cast<LONG>(std::lround(before.Area.Left + before.Area.Width / 4)),
                   static_cast<LONG>(std::lround(before.Area.Top + before.Area.Height / 2))};
    const double timeAt = before.XFromDevice(at.x);
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), ScreenPoint(window, at));
    ASSERT_TRUE(plot.View().View());
    EXPECT_LT(plot.View().Shown().Span(), whole.Span() * 0.7);
    UpdateWindow(window);
    const plot::PanelFrame zoomed = plot.Frames().front();
    EXPECT_NEAR(zoomed.X.Low, plot.View().Shown().Low, 1e-9) << "the paint shows the viewport's range";
    EXPECT_NEAR(zoomed.XFromDevice(at.x), timeAt, zoomed.X.Span() / zoomed.Area.Width);

    // Dragged 80 pixels to the left: later times come in, by 80 pixels' worth.
    const double low = plot.View().Shown().Low;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(at));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint({at.x - 80, at.y}));
    SendMessageW(window, WM_LBUTTONUP, 0, ClientPoint({at.x - 80, at.y}));
    EXPECT_NEAR(plot.View().Shown().Low - low, 80 / zoomed.Area.Width * zoomed.X.Span(), 1e-9);
    const double released = plot.View().Shown().Low;
    SendMessageW(window, WM_MOUSEMOVE, 0, ClientPoint(at));
    EXPECT_EQ(plot.View().Shown().Low, released) << "a move after the release pans no more";

    UpdateWindow(window);
    const plot::PanelFrame panned = plot.Frames().front();
    EXPECT_EQ(ReadOutOf(window),
              plot::CursorReadOut(false, panned.XFromDevice(at.x), panned.YFromDevice(at.y), series.Unit));
    SendMessageW(window, WM_MOUSEMOVE, 0, ClientPoint({0, 0}));
    EXPECT_EQ(ReadOutOf(window), "") << "outside the plot area";

    // Saved as shown: the zoomed picture differs from the whole one.
    testsupport::TempDir dir;
    const std::string zoomedSvg = (dir.Path() / "zoomed.svg").string();
    const std::string wholeSvg = (dir.Path() / "whole.svg").string();
    std::string reason;
    ASSERT_TRUE(plot.SaveTo(zoomedSvg, &reason)) << reason;
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40 * WHEEL_DELTA)), ScreenPoint(window, at));
    EXPECT_FALSE(plot.View().View()) << "zoomed out to the whole trial";
    ASSERT_TRUE(plot.SaveTo(wholeSvg, &reason)) << reason;
    const std::string zoomedBytes = testsupport::ReadFileBytes(zoomedSvg);
    EXPECT_TRUE(zoomedBytes.starts_with("<?xml"));
    EXPECT_NE(zoomedBytes, testsupport::ReadFileBytes(wholeSvg));

    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(plot.Handle()) << "closed by the user";
}

// The bar's page buttons the window shows.
int PageButtonsShown(HWND window) {
    int shown = 0;
    for (HWND child = FindWindowExW(window, nullptr, L"BUTTON", nullptr); child;
         child = FindWindowExW(window, child, L"BUTTON", nullptr)) {
        wchar_t caption[64] = {};
        GetWindowTextW(child, caption, 64);
        if (std::wstring_view(caption).ends_with(L"page") && IsWindowVisible(child)) ++shown;
    }
    return shown;
}

// Normal data chosen in the window draw its picture anew: the report gains its profile page and the buttons to
// reach it, in the same window.
TEST(Win32PlotWindow, NewContentWithNormalDataAddsTheProfilePageAndItsButtons) {
    testsupport::OpenedCalcs t(testsupport::KnownCurveTrial());
    plot::PlotContent report = plot::BuildReport(t.calcs, t.opened.path);
    ASSERT_EQ(plot::PageCount(report), 1);
    app::win32::PlotWindow plot(report, "Gait report - walk.c3d", "walk-report.pdf", nullptr);
    const HWND window = plot.Handle();
    ASSERT_TRUE(window);
    EXPECT_EQ(PageButtonsShown(window), 0);
    clinic::MeanAndSd knee;
    knee.Mean.fill(20.0f);
    plot::AddNormalData(report, t.opened.trial, clinic::NormalData({{"KneeAngles", 1, knee, 30, 10}}), "norms.csv");
    plot.SetContent(report);
    EXPECT_EQ(plot.Handle(), window);
    EXPECT_EQ(plot.View().PageCount(), 2);
    EXPECT_EQ(PageButtonsShown(window), 2);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), 0);  // Next page
    EXPECT_EQ(plot.View().Page(), 1);
}

}  // namespace
