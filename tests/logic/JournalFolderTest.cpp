// Putting right what a rewrite cut short by a crash left in the journal folder: a temporary
// "<journal>.new" whose writer is gone becomes the journal where that is missing and is removed
// where it is there; nothing else is touched.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "TempFolder.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalFolder.h"
#include "journal/SessionLock.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

using Files = std::map<std::string, std::string>;  // name, bytes

const std::string kLog = "tavimor-20260101-080000.log";
const std::string kNew = kLog + ".new";
const std::string kOtherLog = "tavimor-20260101-090000-2.log";

struct RewriteCase {
    const char* name;
    Files before;
    std::set<std::string> gone;  // the files whose writer is gone
    Files after;
};

void PrintTo(const RewriteCase& row, std::ostream* out) { *out << row.name; }

class FinishRewritesTest : public testing::TestWithParam<RewriteCase> {};

TEST_P(FinishRewritesTest, LeavesTheFolderAsExpected) {
    const TempFolder folder;
    for (const auto& [name, bytes] : GetParam().before) {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    std::set<std::string> asked;
    JournalFolder::finishRewrites(folder.str(), [&](const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        asked.insert(name);
        return GetParam().gone.count(name) != 0;
    });
    Files after;
    for (const std::string& name : TempFolder::names(folder.path())) {
        after[name] = TempFolder::read(folder.path() / name);
    }
    EXPECT_EQ(after, GetParam().after);
    // Only a rewrite's temporary files are asked about.
    for (const std::string& name : asked) {
        EXPECT_EQ(name.substr(name.size() - 8), ".log.new") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishRewritesTest,
    testing::Values(
        RewriteCase{"BecomesTheMissingJournal", {{kNew, "whole"}}, {kNew}, {{kLog, "whole"}}},
        RewriteCase{
            "RemovedBesideItsJournal", {{kLog, "old"}, {kNew, "half"}}, {kNew}, {{kLog, "old"}}},
        RewriteCase{"KeptWhileItsWriterRuns",
                    {{kNew, "being written"}, {kOtherLog + ".new", "x"}, {kOtherLog, "y"}},
                    {},
                    {{kNew, "being written"}, {kOtherLog + ".new", "x"}, {kOtherLog, "y"}}},
        RewriteCase{"EachOnItsOwn",
                    {{kNew, "a"}, {kOtherLog, "b"}, {kOtherLog + ".new", "c"}},
                    {kNew, kOtherLog + ".new"},
                    {{kLog, "a"}, {kOtherLog, "b"}}},
        // Names the program never makes, however close to its own, are never touched.
        RewriteCase{"OtherFilesUntouched",
                    {{"notes.new", "1"},
                     {"tavimor-2026-01-01.log.new", "2"},
                     {"tavimor-20260101-080000-1.log.new", "3"},
                     {kLog + ".new.bak", "4"},
                     {kLog + ".NEW", "5"},
                     {".new", "6"}},
                    {"notes.new", "tavimor-2026-01-01.log.new", "tavimor-20260101-080000-1.log.new",
                     kLog + ".new.bak", kLog + ".NEW", ".new"},
                    {{"notes.new", "1"},
                     {"tavimor-2026-01-01.log.new", "2"},
                     {"tavimor-20260101-080000-1.log.new", "3"},
                     {kLog + ".new.bak", "4"},
                     {kLog + ".NEW", "5"},
                     {".new", "6"}}}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// A temporary file's writer is gone when its session's lock is free and its lock file there;
// without a lock file (an older program's), when the file was not written since this session
// started.
TEST(FinishRewritesTest, WriterIsGoneByTheLockElseByTheFilesAge) {
    const TempFolder folder;
    const std::string path = (folder.path() / kNew).string();
    const std::string lock = SessionLock::pathFor((folder.path() / kLog).string());
    std::ofstream(path) << "x";
    const std::optional<std::time_t> written = JournalFileSystem::lastWritten(path);
    ASSERT_TRUE(written);
    const LocalDateTime after = LocalDateTime::at(*written + 2);
    const LocalDateTime before = LocalDateTime::at(*written - 2);
    EXPECT_TRUE(JournalFolder::writerGone(after)(path));
    EXPECT_FALSE(JournalFolder::writerGone(before)(path));
    EXPECT_FALSE(JournalFolder::writerGone(after)(path + "x"));
    {
        SessionLock held = SessionLock::take(lock);
        ASSERT_TRUE(held.held());
        EXPECT_FALSE(JournalFolder::writerGone(after)(path)) << "its program still runs";
    }
    EXPECT_TRUE(JournalFolder::writerGone(before)(path)) << "a lock file left free";
}

// A session's start puts right what an earlier session's crash left.
TEST(FinishRewritesTest, DoneWhenASessionStarts) {
    const TempFolder folder;
    const std::string path = (folder.path() / kNew).string();
    std::ofstream(path, std::ios::binary) << "# Tavimor journal\r\n";
    const std::optional<std::time_t> written = JournalFileSystem::lastWritten(path);
    ASSERT_TRUE(written);
    Journal journal(folder.str(), LocalDateTime::at(*written + 60), nullptr);
    journal.finish();
    EXPECT_EQ(TempFolder::names(folder.path()), std::vector<std::string>{kLog});
    EXPECT_EQ(TempFolder::read(folder.path() / kLog), "# Tavimor journal\r\n");
}

}  // namespace
