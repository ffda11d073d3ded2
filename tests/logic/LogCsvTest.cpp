/*
 * Checks that LogCsv::fromLog turns the text of the log box, newest line first, into CSV rows
 * oldest first after LogCsv::kHeader. Each row holds the run number, the event, the elapsed
 * seconds with a dot, the split since the run's previous record and the wall time, and every row
 * ends in CRLF. The cases cover runs separated by empty lines, a decimal comma or a multi-byte
 * separator, values past four digits, negative elapsed values, times that need quoting, and lines
 * that are not records.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/LogCsv.h"

using namespace tavimor;

namespace {

struct CsvCase {
    const char* name;
    std::string log;   // newest line first, as the log box holds it
    std::string rows;  // the CSV after its header row
};

// Lets gtest print a failing case by its name instead of its long log text.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class LogCsvTest : public testing::TestWithParam<CsvCase> {};

// For the cleared log the expected output is the header alone, so an empty log still gives a
// header row.
TEST_P(LogCsvTest, GivesOneRowPerRecordInTheOrderMade) {
    EXPECT_EQ(LogCsv::fromLog(GetParam().log), std::string(LogCsv::kHeader) + GetParam().rows);
}

// Worked splits: in TwoRunsWithSplits 7.00 - 5.50 = 1.50 and 12.34 - 7.00 = 5.34, a START row has
// an empty split, and the block after the empty line is run 2. In FiveDigitValues 12345.68 -
// 9999.99 = 2345.69. Wall times pass through unchanged even across midnight. A field with a comma
// or quote is wrapped in quotes with its inner quotes doubled. A line like hello is skipped, while
// the last line is still read without a line feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogCsvTest,
    testing::Values(CsvCase{"ClearedLog", "", ""},
                    CsvCase{"OneRunStillOn", "0000.00        START     14:03:00\r\n",
                            "1,START,0.00,,14:03:00\r\n"},
                    CsvCase{"TwoRunsWithSplits",
                            "\r\n"
                            "0004.00        STOPP     14:05:04\r\n"
                            "0000.00        START     14:05:00\r\n"
                            "\r\n"
                            "0012.34        STOPP     14:03:12\r\n"
                            "0007.00    ZWISCHEN  14:03:07\r\n"
                            "0005.50    ZWISCHEN  14:03:05\r\n"
                            "0000.00        START     14:03:00\r\n",
                            "1,START,0.00,,14:03:00\r\n"
                            "1,ZWISCHEN,5.50,5.50,14:03:05\r\n"
                            "1,ZWISCHEN,7.00,1.50,14:03:07\r\n"
                            "1,STOPP,12.34,5.34,14:03:12\r\n"
                            "2,START,0.00,,14:05:00\r\n"
                            "2,STOPP,4.00,4.00,14:05:04\r\n"},
                    CsvCase{"RunAcrossMidnight",
                            "\r\n"
                            "0010.00        STOPP     00:00:05\r\n"
                            "0003.00    ZWISCHEN  23:59:58\r\n"
                            "0000.00        START     23:59:55\r\n",
                            "1,START,0.00,,23:59:55\r\n"
                            "1,ZWISCHEN,3.00,3.00,23:59:58\r\n"
                            "1,STOPP,10.00,7.00,00:00:05\r\n"},
                    CsvCase{"NegativeElapsedFromAnOlderLog",
                            "-86390.00    ZWISCHEN  00:00:05\r\n"
                            "0000.00        START     23:59:55\r\n",
                            "1,START,0.00,,23:59:55\r\n"
                            "1,ZWISCHEN,-86390.00,-86390.00,00:00:05\r\n"},
                    CsvCase{"FiveDigitValues",
                            "12345.68    ZWISCHEN  17:28:45\r\n"
                            "9999.99    ZWISCHEN  16:49:39\r\n"
                            "0000.00        START     14:03:00\r\n",
                            "1,START,0.00,,14:03:00\r\n"
                            "1,ZWISCHEN,9999.99,9999.99,16:49:39\r\n"
                            "1,ZWISCHEN,12345.68,2345.69,17:28:45\r\n"},
                    CsvCase{"CommaLocale",
                            "0005,50    ZWISCHEN  14:03:05\r\n"
                            "0000,00        START     14:03:00\r\n",
                            "1,START,0.00,,14:03:00\r\n"
                            "1,ZWISCHEN,5.50,5.50,14:03:05\r\n"},
                    CsvCase{"SeparatorOfSeveralBytes",
                            "0005\xd9\xab"
                            "50    ZWISCHEN  14:03:05\r\n"
                            "0000\xd9\xab"
                            "00        START     14:03:00\r\n",
                            "1,START,0.00,,14:03:00\r\n"
                            "1,ZWISCHEN,5.50,5.50,14:03:05\r\n"},
                    CsvCase{"TwelveHourTimeWithACommaIsQuoted",
                            "0001.00    ZWISCHEN  2:03:01 PM, MEZ\r\n"
                            "0000.00        START     2:03:00 \"PM\"\r\n",
                            "1,START,0.00,,\"2:03:00 \"\"PM\"\"\"\r\n"
                            "1,ZWISCHEN,1.00,1.00,\"2:03:01 PM, MEZ\"\r\n"},
                    CsvCase{"LinesThatAreNoRecordsAndPlainLineFeeds",
                            "hello\n"
                            "0001.00    ZWISCHEN  14:03:01\n"
                            "0000.00        START     14:03:00",
                            "1,START,0.00,,14:03:00\r\n"
                            "1,ZWISCHEN,1.00,1.00,14:03:01\r\n"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return info.param.name; });

}  // namespace
