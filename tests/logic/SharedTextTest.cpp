#include <gtest/gtest.h>

#include <string>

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
    EXPECT_TRUE(longer.rest().isSameStorage(log));
    EXPECT_FALSE(SharedText("b\r\n").isSameStorage(log));  // equal text, other storage
    EXPECT_EQ(log, "b\r\n");                               // the tail is unchanged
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
    EXPECT_TRUE((std::string() + tail).isSameStorage(tail));
}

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
