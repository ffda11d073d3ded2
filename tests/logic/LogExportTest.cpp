#include <gtest/gtest.h>

#include <string>

#include "core/SharedText.h"
#include "export/LogCsv.h"
#include "export/LogExport.h"

using namespace tavimor;

namespace {

using Format = LogExport::Format;

constexpr std::size_t kTextType = 0;
constexpr std::size_t kCsvType = 1;

// The format a file chosen in the save dialog gets: the name's ending first, in any case,
// then the file type chosen.
struct ChoiceCase {
    const char* name;
    const char* fileName;
    std::size_t chosenType;
    Format expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class LogExportChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LogExportChoiceTest, ByTheEndingElseByTheType) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(LogExport::formatFor(c.fileName, c.chosenType), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LogExportChoiceTest,
    testing::Values(ChoiceCase{"TextByName", "log.txt", kCsvType, Format::Text},
                    ChoiceCase{"CsvByName", "log.csv", kTextType, Format::Csv},
                    ChoiceCase{"EndingInAnyCase", "LOG.Csv", kTextType, Format::Csv},
                    ChoiceCase{"TextInCapitals", "LOG.TXT", kCsvType, Format::Text},
                    ChoiceCase{"LastEndingCounts", "log.csv.txt", kCsvType, Format::Text},
                    ChoiceCase{"HiddenFileNamedCsv", ".csv", kTextType, Format::Csv},
                    ChoiceCase{"NoEndingCsvType", "log", kCsvType, Format::Csv},
                    ChoiceCase{"NoEndingTextType", "log", kTextType, Format::Text},
                    ChoiceCase{"OtherEndingCsvType", "log.dat", kCsvType, Format::Csv},
                    ChoiceCase{"EmptyEndingCsvType", "log.", kCsvType, Format::Csv},
                    ChoiceCase{"EndingPartOfAWord", "logcsv", kTextType, Format::Text},
                    ChoiceCase{"NoTypeKnown", "log", 99, Format::Text}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(LogExportTest, TextIsTheLogAsHeldAndCsvIsItsTable) {
    const SharedText log = "\r\n0012.00        STOPP     14:03:12\r\n" +
                           SharedText("0000.00        START     14:03:00\r\n");
    EXPECT_EQ(LogExport::content(log, Format::Text), log.str());
    EXPECT_EQ(LogExport::content(log, Format::Csv), LogCsv::fromLog(log.str()));
    EXPECT_EQ(LogExport::content(SharedText(), Format::Csv), LogCsv::kHeader);
}

TEST(LogExportTest, FileTypesOfferTextFirst) {
    ASSERT_EQ(LogExport::kFileTypes.size(), 2u);
    EXPECT_EQ(LogExport::kFileTypes[kTextType].format, Format::Text);
    EXPECT_EQ(LogExport::kFileTypes[kCsvType].format, Format::Csv);
    EXPECT_EQ(LogExport::formatFor(LogExport::kSuggestedName, kCsvType), Format::Text);
}

TEST(LogExportTest, MessagesNameWhatFailed) {
    const std::string saved = LogExport::cannotSave("C:\\x\\log.txt", "Access is denied.");
    EXPECT_NE(saved.find("C:\\x\\log.txt"), std::string::npos);
    EXPECT_NE(saved.find("Access is denied."), std::string::npos);
    EXPECT_NE(LogExport::cannotOpenFolder("/j/tavimor").find("/j/tavimor"), std::string::npos);
}

}  // namespace
