// The journal when its file fails: a full disk, a failed sync, a short write, a file removed
// or renamed by another program, the end of the session while records are pending. The real
// file system underneath, with faults switched on and off (FaultyJournalFiles).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "FakeRetryTimer.h"
#include "FakeWallClock.h"
#include "FaultyJournalFiles.h"
#include "TempFolder.h"
#include "core/SharedText.h"
#include "journal/Journal.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

const LocalDateTime kSessionStart{2026, 12, 13, 14, 3, 0};
const std::string kFileName = "tavimor-20261213-140300.log";
const std::string kHead = "# Tavimor journal\r\n# Date: 2026-12-13\r\n# Started: 14:03:00\r\n";
const std::string kEnd = "# end\r\n";

// A journal over a faulty file system, with the reports it gives and the log it is fed. Its
// wall clock and its retry timer are the test's; the retry interval passes only when the
// test lets it (FakeRetryTimer::pass()).
struct FaultySession {
    FaultySession(const std::string& folder, FaultyJournalFiles& files)
        : journal(folder, kSessionStart,
                  [this](const std::string&) {
                      const std::lock_guard<std::mutex> lock(mutex);
                      ++problems;
                  },
                  {&files, &wallClock, &timer}) {
        journal.setRecoveryReport([this] {
            const std::lock_guard<std::mutex> lock(mutex);
            ++recoveries;
        });
    }

    // The next record: one line put in front of the log, as a press does.
    void record() {
        const SharedText next = "record " + std::to_string(++records) + "\r\n" + log;
        journal.logReplaced(log, next);
        log = next;
    }

    int problemCount() {
        const std::lock_guard<std::mutex> lock(mutex);
        return problems;
    }
    int recoveryCount() {
        const std::lock_guard<std::mutex> lock(mutex);
        return recoveries;
    }

    FakeWallClock wallClock;
    FakeRetryTimer timer;
    std::mutex mutex;
    int problems = 0;
    int recoveries = 0;
    int records = 0;
    SharedText log;
    Journal journal;
};

// The lines of records "1 2 3" (and "end", the last line), as the file holds them.
std::string lines(const std::string& numbers) {
    std::string text;
    std::size_t start = 0;
    while (start < numbers.size()) {
        std::size_t end = numbers.find(' ', start);
        if (end == std::string::npos) end = numbers.size();
        const std::string word = numbers.substr(start, end - start);
        text += word == "end" ? kEnd : "record " + word + "\r\n";
        start = end + 1;
    }
    return text;
}

struct FaultCase {
    const char* name;
    // Before "|": faults set before the journal starts. Then, in order: r a record (then the
    // journal's try is waited for), F/f the disk full / space back, E/e syncs fail with EIO /
    // work again, H the next write short, D the file removed, M the file renamed. The session
    // then ends while a run is on (last line "# end").
    std::string steps;
    std::string records;  // what the file holds after its head (see lines())
    int problems;
    int recoveries;
    bool pendingAtEnd;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class JournalFaultTest : public testing::TestWithParam<FaultCase> {};

// Applies one fault step (see FaultCase) to the files and the file.
void applyFault(char step, FaultyJournalFiles& files, const std::filesystem::path& file) {
    switch (step) {
        case 'F':
            files.diskFull = true;
            break;
        case 'f':
            files.diskFull = false;
            break;
        case 'E':
            files.syncsFail = true;
            break;
        case 'e':
            files.syncsFail = false;
            break;
        case 'H':
            files.shortWrites = 1;
            break;
        case 'D':
            std::filesystem::remove(file);
            break;
        case 'M':
            std::filesystem::rename(file, file.string() + ".moved");
            break;
        default:
            FAIL() << "no step " << step;
    }
}

TEST_P(JournalFaultTest, KeepsEveryRecordOnceInOrder) {
    const FaultCase& c = GetParam();
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / kFileName;
    const std::size_t bar = c.steps.find('|');
    const std::string early = bar == std::string::npos ? "" : c.steps.substr(0, bar);
    const std::string steps = bar == std::string::npos ? c.steps : c.steps.substr(bar + 1);

    FaultyJournalFiles files;
    for (const char step : early) applyFault(step, files, file);
    bool pendingAtEnd = false;
    {
        FaultySession session(folder.str(), files);
        for (const char step : steps) {
            if (step == 'r') {
                session.record();
                session.journal.flush();
            } else {
                applyFault(step, files, file);
            }
        }
        session.journal.finish(kEnd);
        pendingAtEnd = session.journal.pending();
        EXPECT_EQ(session.journal.pendingSince().has_value(), pendingAtEnd);
        EXPECT_EQ(session.problemCount(), c.problems);
        EXPECT_EQ(session.recoveryCount(), c.recoveries);
    }
    EXPECT_EQ(pendingAtEnd, c.pendingAtEnd);
    EXPECT_EQ(TempFolder::read(file), kHead + lines(c.records));
    for (const std::string& name : TempFolder::names(folder.path())) {
        EXPECT_TRUE(name == kFileName || name == kFileName + ".moved") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalFaultTest,
    testing::Values(
        FaultCase{"NoFault", "rrr", "1 2 3 end", 0, 0, false},
        // The head is the first write: the third is the second record's.
        FaultCase{"DiskFullOnTheThirdWriteThenSpaceBack", "rFrrfr", "1 2 3 4 end", 1, 1, false},
        FaultCase{"DiskFullTwiceIsToldTwice", "rFrfrFrfr", "1 2 3 4 5 end", 2, 2, false},
        FaultCase{"DiskFullFromTheStart", "F|rrfr", "1 2 3 end", 1, 1, false},
        FaultCase{"SyncFailsWithEio", "rErer", "1 2 3 end", 1, 1, false},
        FaultCase{"ShortWriteLeavesNoHalfLine", "rHrr", "1 2 3 end", 1, 1, false},
        FaultCase{"FileRemoved", "rrDrr", "1 2 3 4 end", 0, 0, false},
        FaultCase{"FileRenamed", "rMrr", "1 2 3 end", 0, 0, false},
        FaultCase{"FileRemovedWhileTheDiskIsFull", "rDFrfr", "1 2 3 end", 1, 1, false},
        // The end tries once more: in vain while the disk is full, the file as it was.
        FaultCase{"FinishedWhileTheDiskIsFull", "rFrr", "1", 1, 0, true},
        FaultCase{"FinishedAfterSpaceCameBack", "rFrrf", "1 2 3 end", 1, 1, false},
        // Written but never known to be on the disk: the file holds what the system took.
        FaultCase{"FinishedWhileSyncsFail", "rEr", "1 2", 1, 0, true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

std::string shown(const std::optional<TimeOfDay>& time) { return time ? isoTime(*time) : "none"; }

// The close question names the oldest record not on the disk: the first one that failed, or
// the session's first when the file that held the others was removed.
TEST(JournalPendingTest, PendingSinceIsTheOldestRecordNotOnTheDisk) {
    for (const bool removed : {false, true}) {
        const TempFolder folder;
        FaultyJournalFiles files;
        FaultySession session(folder.str(), files);
        EXPECT_EQ(shown(session.journal.pendingSince()), "none");
        session.wallClock.set(14, 3, 1);
        session.record();
        session.journal.flush();
        EXPECT_FALSE(session.journal.pending());
        session.wallClock.set(14, 3, 2);
        if (removed) std::filesystem::remove(folder.path() / kFileName);
        files.diskFull = true;
        session.record();
        session.journal.flush();
        session.wallClock.set(14, 3, 3);
        session.record();
        session.journal.flush();
        ASSERT_TRUE(session.journal.pending()) << removed;
        EXPECT_EQ(shown(session.journal.pendingSince()), removed ? "14:03:01" : "14:03:02")
            << removed;
        files.diskFull = false;
        session.journal.flush();
        EXPECT_FALSE(session.journal.pending()) << removed;
        EXPECT_EQ(shown(session.journal.pendingSince()), "none");
    }
}

// While records are pending the journal tries again on its own, once each retry interval;
// once they are on the disk it waits for the next record without an interval, and does
// nothing meanwhile.
TEST(JournalPendingTest, RetriesOnATimerOnlyWhilePending) {
    using Kind = FakeRetryTimer::Kind;
    const TempFolder folder;
    FaultyJournalFiles files;
    FaultySession session(folder.str(), files);
    session.record();
    session.journal.flush();
    ASSERT_EQ(session.timer.waitKind(), Kind::Untimed);
    files.diskFull = true;
    session.record();
    session.journal.flush();
    ASSERT_TRUE(session.journal.pending());

    const int before = files.rewrites;
    for (int retry = 1; retry <= 3; ++retry) {
        ASSERT_TRUE(session.timer.pass()) << retry;
        // The retry is over once the thread waits again.
        ASSERT_EQ(session.timer.waitKind(), Kind::Timed) << retry;
        EXPECT_EQ(files.rewrites - before, retry);
    }
    EXPECT_TRUE(session.journal.pending());
    EXPECT_EQ(session.recoveryCount(), 0);

    files.diskFull = false;
    ASSERT_TRUE(session.timer.pass());
    ASSERT_EQ(session.timer.waitKind(), Kind::Untimed);
    EXPECT_EQ(files.rewrites - before, 4);
    EXPECT_FALSE(session.journal.pending());
    EXPECT_EQ(session.recoveryCount(), 1);
    EXPECT_FALSE(session.timer.pass());  // no interval to let pass: nothing is tried
    session.journal.finish();
    EXPECT_EQ(TempFolder::read(folder.path() / kFileName), kHead + lines("1 2"));
}

}  // namespace
