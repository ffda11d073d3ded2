#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include "TempFolder.h"
#include "export/ReplaceFile.h"

using namespace tavimor;

namespace {

struct ReplaceCase {
    const char* name;
    const char* before;  // the file's content before, or nullptr for no file
    bool targetIsFolder;
    const char* bytes;
    bool written;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

class ReplaceFileTest : public testing::TestWithParam<ReplaceCase> {};

// The file holds the new bytes whole, or what it held before; no temporary file is left.
TEST_P(ReplaceFileTest, ReplacesWholeOrLeavesAsItWas) {
    const ReplaceCase& c = GetParam();
    const TempFolder folder;
    const std::filesystem::path target = folder.path() / "log.txt";
    if (c.targetIsFolder) std::filesystem::create_directory(target);
    if (c.before != nullptr) std::ofstream(target, std::ios::binary) << c.before;

    const std::error_code error = replaceFile(target.string(), c.bytes);

    EXPECT_EQ(!error, c.written) << error.message();
    if (error) {
        EXPECT_FALSE(error.message().empty());
    }
    if (c.written) {
        EXPECT_EQ(TempFolder::read(target), c.bytes);
    } else if (c.before != nullptr) {
        EXPECT_EQ(TempFolder::read(target), c.before);
    }
    EXPECT_EQ(TempFolder::names(folder.path()), std::vector<std::string>{"log.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFileTest,
    testing::Values(ReplaceCase{"NewFile", nullptr, false, "a\r\nb\r\n", true},
                    ReplaceCase{"LongerFileReplacedWhole", "0123456789\r\n0123456789\r\n", false,
                                "x\r\n", true},
                    ReplaceCase{"EmptyLog", "old", false, "", true},
                    ReplaceCase{"FolderInTheWayIsLeft", nullptr, true, "a\r\n", false}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST(ReplaceFileErrorTest, MissingFolderIsAnError) {
    const TempFolder folder;
    const std::error_code error =
        replaceFile((folder.path() / "missing" / "log.txt").string(), "a\r\n");
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
    EXPECT_EQ(TempFolder::names(folder.path()), std::vector<std::string>{});
}

// The temporary file takes a name no file has: a file of the user's that happens to have the
// first such name stays as it was.
TEST(ReplaceFileErrorTest, LeavesAFileOfTheTemporarysNameAlone) {
    const TempFolder folder;
    const std::string other = "log.txt." + std::to_string(getpid()) + "-1.tmp";
    std::ofstream(folder.path() / other, std::ios::binary) << "mine";
    const std::error_code error = replaceFile((folder.path() / "log.txt").string(), "a\r\n");
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(TempFolder::read(folder.path() / "log.txt"), "a\r\n");
    EXPECT_EQ(TempFolder::read(folder.path() / other), "mine");
    EXPECT_EQ(TempFolder::names(folder.path()), (std::vector<std::string>{"log.txt", other}));
}

}  // namespace
