// The plot window's view of its picture: zoom round the cursor, pan, and the
// clamps that keep the view inside the picture; and the cursor's read-out.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "plot/Viewport.h"

namespace {

using plot::Range;
using plot::Viewport;

TEST(Viewport, ZoomAndPanStayInsideTheWholeRange) {
    enum class Step { Zoom, Notches, Pan };
    struct Case {
        const char* what;
        std::vector<std::tuple<Step, double, double>> steps;  // (step, share, factor or notches)
        std::optional<Range> expected;                        // nothing: the whole range
    };
    const Case cases[] = {
        {"halved round the middle", {{Step::Zoom, 0.5, 0.5}}, Range{2.5, 7.5}},
        {"halved round the left edge", {{Step::Zoom, 0.0, 0.5}}, Range{0, 5}},
        {"a quarter round the place at 0.8", {{Step::Zoom, 0.8, 0.25}}, Range{6, 8.5}},
        {"two notches are 0.8 squared", {{Step::Notches, 0.5, 2}}, Range{1.8, 8.2}},
        {"no notch, no change", {{Step::Notches, 0.5, 0}}, std::nullopt},
        {"zoomed out fully: whole again", {{Step::Zoom, 0.5, 0.5}, {Step::Zoom, 0.3, 100}}, std::nullopt},
        {"dragged left: later x come in", {{Step::Zoom, 0.5, 0.5}, {Step::Pan, -0.2, 0}}, Range{3.5, 8.5}},
        {"never before the start", {{Step::Zoom, 0.5, 0.5}, {Step::Pan, 9, 0}}, Range{0, 5}},
        {"never past the end", {{Step::Zoom, 0.5, 0.5}, {Step::Pan, -9, 0}}, Range{5, 10}},
        {"the whole picture does not pan", {{Step::Pan, 0.3, 0}}, std::nullopt},
        // the narrowest span starts where the asked one started
        {"never narrower than a ten-thousandth", {{Step::Zoom, 0.5, 1e-9}}, Range{5 - 5e-9, 5 - 5e-9 + 1e-3}},
        // a cursor over a plot area of no width gives shares that are not numbers
        {"a share that is not a number", {{Step::Zoom, 0.5, 0.5}, {Step::Zoom, NAN, 0.5}}, Range{2.5, 7.5}},
        {"a factor that is infinite", {{Step::Zoom, 0.5, 0.5}, {Step::Zoom, 0.5, INFINITY}}, Range{2.5, 7.5}},
        {"a drag that is not a number", {{Step::Zoom, 0.5, 0.5}, {Step::Pan, -INFINITY, 0}}, Range{2.5, 7.5}},
    };
    for (const Case& c : cases) {
        Viewport viewport(Range{0, 10}, 1);
        for (const auto& [step, share, amount] : c.steps) {
            if (step == Step::Zoom) viewport.ZoomAt(share, amount);
            if (step == Step::Notches) viewport.ZoomByNotches(share, amount);
            if (step == Step::Pan) viewport.PanBy(share);
        }
        ASSERT_EQ(viewport.View().has_value(), c.expected.has_value()) << c.what;
        const Range shown = viewport.Shown();
        const Range expected = c.expected.value_or(Range{0, 10});
        EXPECT_NEAR(shown.Low, expected.Low, 1e-9) << c.what;
        EXPECT_NEAR(shown.High, expected.High, 1e-9) << c.what;
    }
}

TEST(Viewport, APictureWithoutAnXRangeKeepsItsViewAndPagesAreClamped) {
    Viewport report(std::nullopt, 3);
    report.ZoomAt(0.5, 0.5);
    report.PanBy(0.2);
    EXPECT_FALSE(report.View());
    EXPECT_EQ(report.PageCount(), 3);
    for (const auto& [asked, page] : {std::pair{1, 1}, std::pair{7, 2}, std::pair{-1, 0}}) {
        report.SetPage(asked);
        EXPECT_EQ(report.Page(), page) << asked;
    }
    Viewport single(Range{0, 100}, 0);
    single.SetPage(2);
    EXPECT_EQ(single.Page(), 0);
}

// A whole range a plot cannot map does not zoom; far from zero the view stops
// narrowing where a double no longer tells its ends apart.
TEST(Viewport, EveryViewIsARangeThePlotCanMap) {
    for (const Range whole : {Range{0, NAN}, Range{-INFINITY, 1}, Range{3, 3}, Range{-1.7e308, 1.7e308}}) {
        Viewport viewport(whole, 1);
        viewport.ZoomAt(0.5, 0.5);
        EXPECT_FALSE(viewport.View()) << whole.Low << ".." << whole.High;
    }
    Viewport far(Range{1e15, 1e15 + 1}, 1);
    for (int i = 0; i < 60; ++i) far.ZoomAt(0.5, 0.5);
    ASSERT_TRUE(far.View());
    EXPECT_TRUE(far.View()->Mappable());
}

// Normal data chosen in the window draw the picture anew: the report gains its profile page, a plot keeps its zoom.
TEST(Viewport, ANewPageCountKeepsTheViewAndThePageWhileItIsThere) {
    Viewport report(std::nullopt, 2);
    report.SetPage(1);
    report.SetPageCount(3);
    EXPECT_EQ(report.PageCount(), 3);
    EXPECT_EQ(report.Page(), 1);
    report.SetPage(2);
    report.SetPageCount(1);
    EXPECT_EQ(report.Page(), 0);
    Viewport cycle(Range{0, 100}, 1);
    cycle.ZoomAt(0.5, 0.5);
    cycle.SetPageCount(1);
    ASSERT_TRUE(cycle.View());
    EXPECT_NEAR(cycle.View()->Low, 25, 1e-9);
}

TEST(Viewport, ReadOutShowsTimeOrCycleThenTheValueAndItsUnit) {
    struct Case {
        bool cycle;
        double x;
        double y;
        std::string unit;
        std::string expected;
    };
    const Case cases[] = {
        {false, 1.23456, 3.14159265, "deg", "1.235 s    3.1416 deg"},
        {true, 42.04, -7, "mm", "42.0 % cycle    -7 mm"},
        {false, 0, 123456.7, "", "0.000 s    1.2346e+05"},
        {true, 99.96, 0.0000123456, "\xB5V", "100.0 % cycle    1.2346e-05 \xC2\xB5V"},
    };
    for (const Case& c : cases) EXPECT_EQ(plot::CursorReadOut(c.cycle, c.x, c.y, c.unit), c.expected);
}

}  // namespace
