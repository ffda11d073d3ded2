#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

#include "TempFolder.h"
#include "export/ReplaceFile.h"

using namespace tavimor;

namespace {

// A fault the file system really meets, made for the one call.
enum class Fault {
    None,
    TargetIsFolder,  // a folder has the file's name: the rename fails
    FileTooLarge,    // a file size limit (RLIMIT_FSIZE) below the bytes: the write fails
    ReadOnlyFolder,  // no file can be made beside the target
};

struct ReplaceCase {
    const char* name;
    const char* before;  // the file's content before, or nullptr for no file
    Fault fault;
    const char* bytes;
    bool written;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

// Puts the fault in place for as long as it lives; a reason when this machine cannot.
class Injected {
public:
    Injected(Fault fault, const std::filesystem::path& folder) : fault_(fault), folder_(folder) {
        switch (fault) {
            case Fault::None:
                break;
            case Fault::TargetIsFolder:
                std::filesystem::create_directory(folder / "log.txt");
                break;
            case Fault::FileTooLarge: {
#ifdef _WIN32
                unavailable_ = "Windows has no file size limit for a process";
#else
                getrlimit(RLIMIT_FSIZE, &limit_);
                previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG, not the signal
                rlimit small = limit_;
                small.rlim_cur = 4;
                setrlimit(RLIMIT_FSIZE, &small);
#endif
                break;
            }
            case Fault::ReadOnlyFolder:
#ifdef _WIN32
                unavailable_ = "Windows lets a program write into a read-only folder";
#else
                if (geteuid() == 0) unavailable_ = "root writes into a read-only folder";
                std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::remove);
#endif
                break;
        }
    }
    ~Injected() {
#ifndef _WIN32
        if (fault_ == Fault::FileTooLarge) {
            setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, previousSignal_);
        }
#endif
        if (fault_ == Fault::ReadOnlyFolder) {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
    }
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;

    const char* unavailable() const { return unavailable_; }

private:
    Fault fault_;
    std::filesystem::path folder_;
    const char* unavailable_ = nullptr;
#ifndef _WIN32
    rlimit limit_{};
    void (*previousSignal_)(int) = SIG_DFL;
#endif
};

class ReplaceFileTest : public testing::TestWithParam<ReplaceCase> {};

// The file holds the new bytes whole, or what it held before; no temporary file is left.
TEST_P(ReplaceFileTest, ReplacesWholeOrLeavesAsItWas) {
    const ReplaceCase& c = GetParam();
    const TempFolder folder;
    const std::filesystem::path target = folder.path() / "log.txt";
    if (c.before != nullptr) std::ofstream(target, std::ios::binary) << c.before;

    std::error_code error;
    {
        const Injected fault(c.fault, folder.path());
        if (fault.unavailable() != nullptr) GTEST_SKIP() << fault.unavailable();
        error = replaceFile(target.string(), c.bytes);
    }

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
    testing::Values(ReplaceCase{"NewFile", nullptr, Fault::None, "a\r\nb\r\n", true},
                    ReplaceCase{"LongerFileReplacedWhole", "0123456789\r\n0123456789\r\n",
                                Fault::None, "x\r\n", true},
                    ReplaceCase{"EmptyLog", "old", Fault::None, "", true},
                    ReplaceCase{"FolderInTheWayIsLeft", nullptr, Fault::TargetIsFolder, "a\r\n",
                                false},
                    ReplaceCase{"FailedWriteLeavesTheOldFile", "old\r\n", Fault::FileTooLarge,
                                "0123456789\r\n0123456789\r\n", false},
                    ReplaceCase{"ReadOnlyFolderLeavesTheOldFile", "old\r\n", Fault::ReadOnlyFolder,
                                "new\r\n", false}),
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

#ifndef _WIN32
// A save treats the file as the user's document: a file replaced keeps its permissions, a new
// one gets what the file-creation mask leaves (not the journal's 0600), and a link is followed
// to the file it leads to.
TEST(ReplaceFileErrorTest, KeepsTheDocumentsPermissionsAndFollowsALink) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const mode_t mask = ::umask(022);
    EXPECT_FALSE(replaceFile((folder.path() / "new.txt").string(), "a\r\n"));
    EXPECT_EQ(fs::status(folder.path() / "new.txt").permissions(), fs::perms(0644));

    std::ofstream(folder.path() / "kept.txt") << "old";
    fs::permissions(folder.path() / "kept.txt", fs::perms(0640));
    EXPECT_FALSE(replaceFile((folder.path() / "kept.txt").string(), "b\r\n"));
    EXPECT_EQ(fs::status(folder.path() / "kept.txt").permissions(), fs::perms(0640));

    fs::create_symlink("kept.txt", folder.path() / "link.txt");
    EXPECT_FALSE(replaceFile((folder.path() / "link.txt").string(), "c\r\n"));
    ::umask(mask);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.txt"));
    EXPECT_EQ(TempFolder::read(folder.path() / "kept.txt"), "c\r\n");
}
#endif

}  // namespace
