// The sink's line helpers and the piece batcher of long reports.
#include "text/ReportSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the text of each call as a separate string, so a test can check where pieces break as well
// as what they hold. The view is copied because it need not outlive the call.
class Pieces final : public text::ReportSink {
  public:
    void WritePiece(std::string_view piece) override { pieces.emplace_back(piece); }
    std::vector<std::string> pieces;
};

TEST(ReportSink, LinesEndWithCrLfAndReachBothSinksOfATee) {
    Pieces pane;
    text::StringSink file;
    text::TeeSink both(pane, &file);
    both.WriteLine("Label: 'LHEE'");
    both.WriteLine("");
    both.WriteLines("a\r\nb\r\n");
    EXPECT_EQ(pane.pieces, (std::vector<std::string>{"Label: 'LHEE'\r\n", "\r\n", "a\r\nb\r\n"}));
    EXPECT_EQ(file.Text(), "Label: 'LHEE'\r\n\r\na\r\nb\r\n");
    // With a null second sink the tee writes to the pane alone.
    text::TeeSink paneOnly(pane, nullptr);
    paneOnly.WriteLine("x");
    EXPECT_EQ(pane.pieces.back(), "x\r\n");
}

TEST(PieceBatcher, PassesWholeLinesInLargePiecesAndTheRestAtTheEnd) {
    const std::string line = "  001  00.00000  0001.0000  0002.0000  0003.0000\r\n";
    // The line is 50 bytes and the division rounds down, so the text is at most three pieces'
    // worth. Two pieces pass inside the loop; the rest waits for the batcher's destructor at the
    // end of the inner block.
    const std::size_t count = 3 * text::PieceBatcher::kPieceSize / line.size();
    Pieces out;
    std::string all;
    {
        text::PieceBatcher batch(out);
        for (std::size_t i = 0; i < count; ++i) {
            batch.Lines() += line;
            batch.PassWhenFull();
            all += line;
        }
        EXPECT_EQ(out.pieces.size(), 2u);
    }
    ASSERT_EQ(out.pieces.size(), 3u);
    std::string joined;
    for (const std::string& piece : out.pieces) {
        EXPECT_TRUE(piece.ends_with("\r\n"));
        joined += piece;
    }
    EXPECT_EQ(joined, all);
    EXPECT_GE(out.pieces[0].size(), text::PieceBatcher::kPieceSize);

    Pieces none;
    { text::PieceBatcher empty(none); }
    EXPECT_TRUE(none.pieces.empty()) << "an empty report passes no piece";
}

}  // namespace
