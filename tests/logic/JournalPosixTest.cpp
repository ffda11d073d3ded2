// The journal's file-system side on POSIX systems: where it goes, the modes it gives, and
// what happens when it cannot be written. Tests run as root in CI, so the folders that fail
// here fail for root too.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/SharedText.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

const LocalDateTime kSessionStart{2026, 12, 13, 14, 3, 0};
const std::string kHead = "# Tavimor journal\r\n# Date: 2026-12-13\r\n# Started: 14:03:00\r\n";

// Sets or unsets environment variables for the life of the object.
class Environment {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(JournalFolderPosixTest, DefaultFolderFollowsTheXdgStateHome) {
    struct Case {
        const char* state;
        const char* home;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/var/state", "/home/u", "/var/state/tavimor"},
        {"/var/state/", "/home/u", "/var/state/tavimor"},
        {nullptr, "/home/u", "/home/u/.local/state/tavimor"},
        {"", "/home/u", "/home/u/.local/state/tavimor"},
        {"relative/state", "/home/u", "/home/u/.local/state/tavimor"},  // invalid, ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        Environment environment;
        environment.set("XDG_STATE_HOME", c.state);
        environment.set("HOME", c.home);
        EXPECT_EQ(JournalFileSystem::defaultFolder(), c.folder)
            << (c.state ? c.state : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(JournalFolderPosixTest, MakesMissingFoldersForTheUserAloneAndTheFileToo) {
    const TempFolder temp;
    const std::string folder = temp.str() + "/a/b/tavimor";
    Journal journal(folder, kSessionStart, [](const std::string&) { FAIL(); });
    ASSERT_TRUE(journal.isOn());
    struct stat status {};
    for (const std::string& made : {temp.str() + "/a", temp.str() + "/a/b", folder}) {
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    ASSERT_EQ(::stat(journal.filePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Folders that cannot be made or written, even by root: the journal says so once, stays off,
// and the records that come later do no harm.
TEST(JournalFailureTest, UnusableFolderIsToldOnceAndRecordsGoOn) {
    const TempFolder temp;
    std::ofstream(temp.path() / "plain-file") << "x";
    const std::vector<std::string> folders = {
        temp.str() + "/plain-file/tavimor",    // a parent that is a file
        temp.str() + "/plain-file",            // the folder is a file
        "/proc/tavimor-journal-test/tavimor",  // a parent that cannot be made
        "/proc/self",                          // a folder nobody can write to
    };
    for (const std::string& folder : folders) {
        std::vector<std::string> problems;
        {
            Journal journal(folder, kSessionStart,
                            [&](const std::string& message) { problems.push_back(message); });
            EXPECT_FALSE(journal.isOn()) << folder;
            SharedText log;
            for (int i = 0; i < 3; ++i) {
                const SharedText next = "0000.00        START     14:03:00\r\n" + log;
                journal.logReplaced(log, next);
                log = next;
            }
        }
        ASSERT_EQ(problems.size(), 1u) << folder;
        EXPECT_NE(problems[0].find(folder.substr(0, folder.rfind('/'))), std::string::npos)
            << problems[0];
    }
    EXPECT_EQ(TempFolder::read(temp.path() / "plain-file"), "x");
}

// A disk that fills up in the middle of a record: the record that does not fit is taken back
// whole, the ones before stay, and the journal stops with one report. A file size limit
// stands in for the full disk.
// Writes five START records under a file size limit that leaves room for two and a half;
// ends with 0 if the journal stopped and told of it once.
[[noreturn]] void recordPastFileSizeLimit(const std::string& folder, const std::string& line) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = kHead.size() + 2 * line.size() + line.size() / 2;
    limit.rlim_max = RLIM_INFINITY;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int problems = 0;
    {
        Journal journal(folder, kSessionStart, [&](const std::string&) { ++problems; });
        SharedText log;
        for (int i = 0; i < 5; ++i) {
            const SharedText next = line + log;
            journal.logReplaced(log, next);
            log = next;
        }
        if (journal.isOn()) std::_Exit(3);
    }
    std::_Exit(problems == 1 ? 0 : 4);
}

// A disk that fills up in the middle of a record: the record that does not fit is taken back
// whole, the ones before stay, and the journal stops with one report. A file size limit
// stands in for the full disk.
TEST(JournalFailureTest, RecordThatDoesNotFitIsTakenBackWhole) {
    const TempFolder temp;
    const std::string line = "0000.00        START     14:03:00\r\n";
    EXPECT_EXIT(recordPastFileSizeLimit(temp.str(), line), testing::ExitedWithCode(0), "");
    const std::vector<std::string> names = TempFolder::names(temp.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(TempFolder::read(temp.path() / names[0]), kHead + line + line);
}

}  // namespace
