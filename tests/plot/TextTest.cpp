// Text is encoded and measured once for every back end: the characters the
// encoding lacks become '?', widths are the face's, and the alignment uses them.
#include <gtest/gtest.h>

#include "plot/Axes.h"
#include "plot/RecordingCanvas.h"
#include "plot/Text.h"

namespace {

TEST(Text, CharactersOutsideTheEncodingBecomeOneQuestionMarkEach) {
    const struct {
        const char* utf8;
        const char* encoded;
    } cases[] = {
        {"mean \xC2\xB1 1 SD", "mean \xB1 1 SD"},
        {"Knee \xC2\xB7 Sagittal \xE2\x80\x93 \xE2\x82\xAC", "Knee \xB7 Sagittal \x96 \x80"},
        {"\xE2\x86\x92 \xF0\x9F\x98\x80 \xCE\xB1", "? ? ?"},  // arrow, emoji, Greek alpha
        {"a\xFF"
         "b\xC3",
         "a?b?"},                           // bytes that start no character
        {"\xC0\xAF\xED\xA0\x80", "?????"},  // an overlong '/' and a surrogate
        {"tab\there", "tab?here"},
    };
    for (const auto& c : cases) EXPECT_EQ(plot::ToWinAnsi(c.utf8), c.encoded) << c.utf8;
    EXPECT_EQ(plot::Latin1ToUtf8("M\xFCller"), "M\xC3\xBCller");
    EXPECT_EQ(plot::ToWinAnsi(plot::Latin1ToUtf8("M\xFCller \xB0")), "M\xFCller \xB0");
    EXPECT_EQ(plot::FromWinAnsi(0x96), U'\u2013');
    EXPECT_EQ(plot::FromWinAnsi(0x81), U'?');
}

TEST(Text, WidthsAreTheStandardSansSerifFacesAtTheFontSize) {
    // Helvetica's advance widths: H 722, e 556, l 222, o 556; bold l 278.
    EXPECT_DOUBLE_EQ(plot::TextWidth("Hello", {10, false}), 22.78);
    EXPECT_DOUBLE_EQ(plot::TextWidth("Hello", {10, true}), 7.22 + 5.56 + 2 * 2.78 + 6.11);
    EXPECT_DOUBLE_EQ(plot::TextWidth("", {10, false}), 0);
}

TEST(Text, AlignedTextUsesItsMeasuredWidth) {
    plot::RecordingCanvas canvas;
    const plot::Rect box{100, 50, 200, 20};
    const plot::Font font{12, false};
    for (plot::HAlign h : {plot::HAlign::Left, plot::HAlign::Center, plot::HAlign::Right})
        plot::DrawText(canvas, box, "Knee \xC2\xB7 X", font, plot::kBlack, h, plot::VAlign::Middle);
    ASSERT_EQ(canvas.Items().size(), 3u);
    const plot::TextRun& left = canvas.Items()[0].Run;
    const plot::TextRun& centre = canvas.Items()[1].Run;
    const plot::TextRun& right = canvas.Items()[2].Run;
    EXPECT_DOUBLE_EQ(left.Width, plot::TextWidth("Knee \xB7 X", font));
    EXPECT_DOUBLE_EQ(left.Baseline.X, box.Left);
    EXPECT_DOUBLE_EQ(centre.Baseline.X + centre.Width / 2, box.CenterX());
    EXPECT_DOUBLE_EQ(right.Baseline.X + right.Width, box.Right());
    // The line's ink, from ascent to descent, sits in the middle of the box.
    EXPECT_NEAR((left.Baseline.Y - plot::kAscent * 12 + left.Baseline.Y + plot::kDescent * 12) / 2, box.CenterY(),
                1e-9);
}

TEST(Text, TickLabelsEndAtTheSameGapBeforeTheAxis) {
    plot::RecordingCanvas canvas;
    const plot::Style style{10, 14};
    const plot::PanelFrame frame{{80, 40, 400, 300}, {0, 100}, {-20, 60}};
    plot::DrawFrame(canvas, frame, "Knee", "deg", "", style);
    int labels = 0;
    for (const plot::Drawn& d : canvas.Items()) {
        // The y ticks' labels: left of the axis, not below the plot area as the x ticks' are.
        const bool yTick =
            d.Run.Baseline.X < frame.Area.Left && d.Run.Baseline.Y < frame.Area.Bottom() + style.Text * 0.6;
        if (d.What != plot::Drawn::Kind::Text || !yTick) continue;
        EXPECT_NEAR(d.Run.Baseline.X + d.Run.Width, frame.Area.Left - style.Text * 0.4, 1e-9) << d.Run.Chars;
        ++labels;
    }
    EXPECT_GE(labels, 3);
}

}  // namespace
