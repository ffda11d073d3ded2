#include <gtest/gtest.h>

#include <string>

#include "core/SharedText.h"
#include "design/NewRecord.h"

using namespace tavimor;

namespace {

const SharedText kOlder = "0000.00        START     13:35:18\r\n";

TEST(NewRecordTest, TheRecordPutInFrontIsItsFirstLineThatIsNotEmpty) {
    struct Case {
        const char* piece;
        const char* record;
    };
    const Case cases[] = {
        {"0001.05    ZWISCHEN  13:35:23\r\n", "0001.05    ZWISCHEN  13:35:23"},
        // The STOPP record comes with the empty line that ends a run.
        {"\r\n0002.00        STOPP     13:35:24\r\n", "0002.00        STOPP     13:35:24"},
        {"\r\n\r\n", ""},  // nothing but line ends makes no record
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewRecord::between(kOlder, std::string(c.piece) + kOlder), c.record) << c.piece;
    }
}

TEST(NewRecordTest, TheFirstRecordOfAnEmptyLog) {
    const SharedText empty("");
    EXPECT_EQ(
        NewRecord::between(empty, std::string("0000.00        START     09:00:00\r\n") + empty),
        "0000.00        START     09:00:00");
    EXPECT_EQ(NewRecord::between(SharedText(), std::string("0000.00 START\r\n") + SharedText()),
              "0000.00 START");
}

TEST(NewRecordTest, ChangesThatAreNoRecordAnnounceNothing) {
    EXPECT_EQ(NewRecord::between(kOlder, SharedText("")), "");  // cleared
    EXPECT_EQ(NewRecord::between(kOlder, kOlder), "");          // unchanged
    // The same text, but not built on the old log: a replacement, not a record.
    EXPECT_EQ(NewRecord::between(kOlder, std::string("x\r\n") + SharedText(kOlder.str())), "");
}

TEST(NewRecordTest, TheNewestLineStartsAfterTheLineEndsOnTop) {
    EXPECT_EQ(NewRecord::newestLineStart(SharedText()), 0u);
    EXPECT_EQ(NewRecord::newestLineStart(kOlder), 0u);
    // After a stop: the empty line that ends the run comes first.
    EXPECT_EQ(NewRecord::newestLineStart(std::string("\r\n0002.00 STOPP\r\n") + kOlder), 2u);
    // Line ends over several pieces, and a log of nothing else.
    EXPECT_EQ(NewRecord::newestLineStart(std::string("\r\n") + SharedText("\r\nx")), 4u);
    EXPECT_EQ(NewRecord::newestLineStart(std::string("\r\n") + SharedText("\r\n")), 4u);
    // A box that shows a CR LF as one break, a pair split over two pieces too; a lone LF or
    // CR is a break of its own.
    using NewRecord::CrLf;
    EXPECT_EQ(
        NewRecord::newestLineStart(std::string("\r\n0002.00 STOPP\r\n") + kOlder, CrLf::OneBreak),
        1u);
    EXPECT_EQ(NewRecord::newestLineStart(std::string("\r\n\r") + SharedText("\nx"), CrLf::OneBreak),
              2u);
    EXPECT_EQ(NewRecord::newestLineStart(SharedText("\n\r\r\nx"), CrLf::OneBreak), 3u);
}

}  // namespace
