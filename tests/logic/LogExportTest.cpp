#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/Record.h"
#include "core/SharedText.h"
#include "export/LogCsv.h"
#include "export/LogExport.h"

using namespace tavimor;

namespace {

using Format = LogExport::Format;

// The index the save dialog reports when the user picks the type offered for `format`.
std::size_t typeOffering(Format format) {
    for (std::size_t i = 0; i < LogExport::kFileTypes.size(); ++i) {
        if (LogExport::kFileTypes[i].format == format) return i;
    }
    ADD_FAILURE() << "no file type offered for format " << static_cast<int>(format);
    return LogExport::kFileTypes.size();
}

// The format a file chosen in the save dialog gets: the name's ending first, in any case,
// then the file type chosen.
struct ChoiceCase {
    const char* name;
    const char* fileName;
    Format chosenType;
    Format expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class LogExportChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LogExportChoiceTest, ByTheEndingElseByTheType) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(LogExport::formatFor(c.fileName, typeOffering(c.chosenType)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LogExportChoiceTest,
    testing::Values(ChoiceCase{"TextByName", "log.txt", Format::Csv, Format::Text},
                    ChoiceCase{"CsvByName", "log.csv", Format::Text, Format::Csv},
                    ChoiceCase{"EndingInAnyCase", "LOG.Csv", Format::Text, Format::Csv},
                    ChoiceCase{"TextInCapitals", "LOG.TXT", Format::Csv, Format::Text},
                    ChoiceCase{"LastEndingCounts", "log.csv.txt", Format::Csv, Format::Text},
                    ChoiceCase{"HiddenFileNamedCsv", ".csv", Format::Text, Format::Csv},
                    ChoiceCase{"NoEndingCsvType", "log", Format::Csv, Format::Csv},
                    ChoiceCase{"NoEndingTextType", "log", Format::Text, Format::Text},
                    ChoiceCase{"OtherEndingCsvType", "log.dat", Format::Csv, Format::Csv},
                    ChoiceCase{"EmptyEndingCsvType", "log.", Format::Csv, Format::Csv},
                    ChoiceCase{"EndingPartOfAWord", "logcsv", Format::Text, Format::Text}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// Each type the dialog offers, by what the dialog does with it: its filter shows the files of
// its ending, a name the dialog completes with its suffix is saved in its format whatever type
// is chosen, and choosing it for a name without a known ending saves in its format.
TEST(LogExportTest, EachOfferedTypeSavesItsFormat) {
    for (std::size_t i = 0; i < LogExport::kFileTypes.size(); ++i) {
        const LogExport::FileType& type = LogExport::kFileTypes[i];
        SCOPED_TRACE(LogExport::label(type));
        const std::string suffix(type.suffix);
        EXPECT_EQ(type.pattern, "*." + suffix);
        std::string filter = "(";  // the dialog's filter: the pattern in brackets at the end
        filter.append(type.pattern).append(")");
        EXPECT_TRUE(LogExport::label(type).ends_with(filter)) << LogExport::label(type);
        for (std::size_t chosen = 0; chosen < LogExport::kFileTypes.size(); ++chosen) {
            EXPECT_EQ(LogExport::formatFor("log." + suffix, chosen), type.format);
        }
        EXPECT_EQ(LogExport::formatFor("log", i), type.format);
        EXPECT_EQ(LogExport::formatFor("log.dat", i), type.format);
    }
    EXPECT_NE(typeOffering(Format::Text), typeOffering(Format::Csv));
}

// The first type is the default: the suggested name is of its format, and a type index the
// dialog does not know falls back to it.
TEST(LogExportTest, TheSuggestedNameIsOfTheDefaultType) {
    const Format first = LogExport::kFileTypes.front().format;
    EXPECT_EQ(LogExport::formatFor(LogExport::kSuggestedName, typeOffering(Format::Csv)), first);
    EXPECT_EQ(LogExport::formatFor(LogExport::kSuggestedName, typeOffering(Format::Text)), first);
    EXPECT_EQ(LogExport::formatFor("log", 99), first);
}

TEST(LogExportTest, TextIsTheLogAsHeldAndCsvIsItsTable) {
    const SharedText log = "\r\n0012.00        STOPP     14:03:12\r\n" +
                           SharedText("0000.00        START     14:03:00\r\n");
    EXPECT_EQ(LogExport::content(log, Format::Text), log.str());
    EXPECT_EQ(LogExport::content(log, Format::Csv), LogCsv::fromLog(log.str()));
    EXPECT_EQ(LogExport::content(SharedText(), Format::Csv), LogCsv::kHeader);
}

// The save writes the format's content whole; one that fails names the file and the reason
// and leaves the file as it was (the whole-or-nothing rule itself: ReplaceFileTest).
TEST(LogExportTest, SaveWritesTheContentOrTellsWhy) {
    const TempFolder folder;
    const std::vector<Record> records = {*Record::fromLine("0000.00        START     14:03:00"),
                                         *Record::fromLine("0012.00        STOPP     14:03:12")};
    for (const Format format : {Format::Text, Format::Csv}) {
        const std::filesystem::path target = folder.path() / "log";
        EXPECT_EQ(LogExport::saveTo(target.string(), records, format), "");
        EXPECT_EQ(TempFolder::read(target), LogExport::content(records, format));
    }

    std::filesystem::create_directory(folder.path() / "taken");
    const std::string path = (folder.path() / "taken").string();
    const std::string told = LogExport::saveTo(path, records, Format::Text);
    EXPECT_NE(told.find(path), std::string::npos) << told;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(LogExportTest, MessagesNameWhatFailed) {
    const std::string saved = LogExport::cannotSave("C:\\x\\log.txt", "Access is denied.");
    EXPECT_NE(saved.find("C:\\x\\log.txt"), std::string::npos);
    EXPECT_NE(saved.find("Access is denied."), std::string::npos);
    EXPECT_NE(LogExport::cannotOpenFolder("/j/tavimor").find("/j/tavimor"), std::string::npos);
}

}  // namespace
