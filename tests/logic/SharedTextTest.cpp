#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/SharedText.h"

using namespace tavimor;

namespace {

TEST(SharedTextTest, PrependingSharesTheTailAndSpellsOutTheWhole) {
    const SharedText log = "b\r\n";
    const SharedText longer = std::string("a\r\n") + log;

    EXPECT_EQ(longer.str(), "a\r\nb\r\n");
    EXPECT_EQ(longer, "a\r\nb\r\n");
    EXPECT_FALSE(longer == "a\r\nb\r");
    EXPECT_FALSE(longer == "a\r\nc\r\n");
    EXPECT_EQ(longer.size(), 6u);
    EXPECT_EQ(longer.frontPiece(), "a\r\n");
    EXPECT_EQ(longer.pieceInFrontOf(log), "a\r\n");  // the tail is shared
    // Equal text, other storage: not the same tail.
    EXPECT_EQ((std::string("a\r\n") + SharedText("b\r\n")).pieceInFrontOf(log), std::nullopt);
    EXPECT_EQ(log, "b\r\n");  // the tail is unchanged
}

TEST(SharedTextTest, EmptyTextsAndEmptyPieces) {
    const SharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    EXPECT_EQ(SharedText(""), "");
    EXPECT_EQ(empty.frontPiece(), "");
    EXPECT_TRUE(empty.rest().empty());
    // An empty front adds no piece: the result is the tail itself.
    const SharedText tail = "x";
    EXPECT_EQ((std::string("p") + (std::string() + tail)).pieceInFrontOf(tail), "p");
}

// What the journal and the log boxes are told of a change of the log: the piece put in front,
// found by storage alone, and whether a box of lines can put it in front as it is.
struct PieceCase {
    const char* name;
    SharedText older;
    SharedText newer;
    const char* piece;  // pieceInFrontOf; null for none
    bool asLines;       // linesInFrontOf gives the same piece
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

const SharedText kLog = "0000.00        START     14:03:00\r\n";
const SharedText kLfLog = "\n0001.00";

class PieceInFrontTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceInFrontTest, FindsThePieceByStorage) {
    const PieceCase& c = GetParam();
    const std::optional<std::string_view> piece = c.newer.pieceInFrontOf(c.older);
    const std::optional<std::string_view> lines = c.newer.linesInFrontOf(c.older);
    if (c.piece == nullptr) {
        EXPECT_FALSE(piece.has_value());
        EXPECT_FALSE(lines.has_value());
        return;
    }
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ(*piece, c.piece);
    EXPECT_EQ(lines.has_value(), c.asLines);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PieceInFrontTest,
    testing::Values(
        PieceCase{"RecordOnTheLog", kLog, "0001.00    ZWISCHEN  14:03:01\r\n" + kLog,
                  "0001.00    ZWISCHEN  14:03:01\r\n", true},
        PieceCase{"FirstRecord", SharedText(), "0000.00 START\r\n" + SharedText(),
                  "0000.00 START\r\n", true},
        PieceCase{"EqualTextOtherStorage", kLog, "x" + SharedText(kLog.str()), nullptr, false},
        PieceCase{"TwoPiecesInFront", kLog, "b" + ("a" + kLog), nullptr, false},
        PieceCase{"Unchanged", kLog, kLog, nullptr, false},
        PieceCase{"Cleared", kLog, SharedText(), nullptr, false},
        PieceCase{"ReplacedWhole", kLog, SharedText("other\r\n"), nullptr, false},
        PieceCase{"CrInFrontOfLf", kLfLog, "a\r" + kLfLog, "a\r", false},
        PieceCase{"CrInFrontOfNothing", SharedText(), "a\r" + SharedText(), "a\r", true}),
    [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

TEST(SharedTextTest, ReleasesAVeryLongLogWithoutDeepRecursion) {
    // One piece per record; a recursive release would overflow the stack long before this.
    SharedText log;
    for (int i = 0; i < 1'000'000; ++i) log = std::string("0000.00 line\r\n") + log;
    EXPECT_EQ(log.size(), 14u * 1'000'000u);
    SharedText copy = log;
    log = "";  // the copy still holds the chain
    EXPECT_EQ(copy.frontPiece(), "0000.00 line\r\n");
    copy = SharedText();  // releases a million pieces
    EXPECT_TRUE(copy.empty());
}

}  // namespace
