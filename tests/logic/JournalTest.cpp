/*
 * Drives the stopwatch window, Form1, through JournalingControls into a Journal in a temporary
 * folder on a fake wall clock, and checks the bytes the journal leaves. Session builds that chain
 * and presses buttons at given times; the parameterised cases end it by closing, by killing the
 * process or through SessionEnd, then compare the file after its head. Other tests cover putting a
 * piece's lines in time order, separate files and locks for two sessions started in one second,
 * pruning old sessions while other files stay, and that journaling changes nothing the window's
 * controls see.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FakeWallClock.h"
#include "KillProcess.h"
#include "RecordingControls.h"
#include "TempFolder.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "format/LocaleConventions.h"
#include "journal/Journal.h"
#include "journal/JournalFolder.h"
#include "journal/JournalingControls.h"
#include "journal/SessionEnd.h"
#include "journal/SessionLock.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

const LocalDateTime kSessionStart{2026, 12, 13, 14, 3, 0};
// The name the journal gets for kSessionStart when it is the first in that second; its lock is
// this name plus ".lock".
const std::string kFileName = "tavimor-20261213-140300.log";
const std::string kHead = "# Tavimor journal\r\n# Date: 2026-12-13\r\n# Started: 14:03:00\r\n";

// A session of the stopwatch with its journal: each step is a press at a time of day,
// "S" Start, "Z" ZwischenZeit, "P" Stopp, "C" clear, each followed by seconds after 14:03:00.
struct Session {
    // Members are built in declaration order: problems exists before the journal whose callback
    // fills it, recorder before the controls wrapping it, wallClock before the clock reading it.
    Session(const std::string& folder, LocaleConventions conventions)
        : journal(folder, kSessionStart, [this](const std::string& m) { problems.push_back(m); }),
          controls(recorder),
          clock(wallClock, wallClock.monotonic(), std::move(conventions)),
          form(controls, clock) {
        controls.setJournal(&journal);
        // The clock is set before Form_Load so the session starts at 14:03:00.
        wallClock.setSeconds(14 * 3600 + 3 * 60);
        form.Form_Load();
    }

    void run(const std::vector<std::pair<char, double>>& steps) {
        for (const auto& [press, seconds] : steps) {
            // The time is set absolutely, not advanced, so steps must be listed in time order.
            wallClock.setSeconds(14 * 3600 + 3 * 60 + seconds);
            using Button = Form1Controls::Button;
            // Any letter other than S, Z or P presses clear.
            form.press(press == 'S'   ? Button::Start
                       : press == 'Z' ? Button::ZwischenZeit
                       : press == 'P' ? Button::Stopp
                                      : Button::cmdClear);
        }
    }

    std::vector<std::string> problems;
    Journal journal;
    RecordingControls recorder;
    JournalingControls controls;
    FakeWallClock wallClock;
    Clock clock;
    Form1 form;
};

// How a session ends: its window closed, the program killed right after the last step, or ended
// in order (closing, logoff, SIGTERM) through SessionEnd at 14:03:12.34, where a run still on
// leaves the comment line after the records, in the log's picture.
enum class Ending { Closed, Killed, InOrder };

struct EndingCase {
    const char* name;
    std::vector<std::pair<char, double>> steps;
    Ending ending;
    bool comma;           // German conventions
    std::string records;  // the journal after its head; "-" for no file at all
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class JournalEndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(JournalEndingTest, HoldsExactlyTheRecordsMadeEachLineWhole) {
    const EndingCase& c = GetParam();
    const TempFolder folder;
    LocaleConventions conventions;
    if (c.comma) conventions.decimalSeparator = ",";

    // Each ending leaves the folder to the common checks below.
    switch (c.ending) {
        case Ending::Killed:
            // The death test runs the session in a child process and kills it without destructors,
            // so only what the journal had already written reaches the file the parent checks.
            EXPECT_EXIT(
                {
                    Session session(folder.str(), conventions);
                    session.run(c.steps);
                    killThisProcess();
                },
                KilledByKill(), "");
            break;
        case Ending::Closed: {
            // The session is destroyed at the end of this block, which is how a closed window ends
            // it.
            Session session(folder.str(), conventions);
            session.run(c.steps);
            EXPECT_EQ(session.problems, std::vector<std::string>{});
            break;
        }
        case Ending::InOrder: {
            Session session(folder.str(), conventions);
            session.run(c.steps);
            // The end is taken at 12.34 s, so a run still on is noted as 0012.34.
            session.wallClock.setSeconds(14 * 3600 + 3 * 60 + 12.34);
            const LocalDateTime end{2026, 12, 13, 14, 3, 12};
            SessionEnd::finish(session.controls, session.form, end);
            // Once finished, the journal takes nothing more: neither a second end nor a press.
            SessionEnd::finish(session.controls, session.form, end);
            // A split at 13 s after the end must leave no trace in the file.
            session.run({{'Z', 13}});
            EXPECT_EQ(session.problems, std::vector<std::string>{});
            break;
        }
    }

    // A session that recorded nothing leaves neither journal nor lock file.
    if (c.records == "-") {
        EXPECT_EQ(TempFolder::names(folder.path()), std::vector<std::string>{});
        return;
    }
    // A killed session leaves its lock file behind, free: the system let go of the lock.
    const std::string lock = kFileName + ".lock";
    // The folder's names are compared as a whole: only a killed session leaves its lock file
    // beside the journal.
    const std::vector<std::string> left = c.ending == Ending::Killed
                                              ? std::vector<std::string>{kFileName, lock}
                                              : std::vector<std::string>{kFileName};
    ASSERT_EQ(TempFolder::names(folder.path()), left);
    // Whether left behind or removed, the lock must not be held by anyone once the session is
    // over.
    EXPECT_FALSE(SessionLock::heldElsewhere((folder.path() / lock).string()));
    EXPECT_EQ(TempFolder::read(folder.path() / kFileName), kHead + c.records);
}

// A killed session with no record keeps its head, while closed and orderly ends without one leave
// no file. A clear writes nothing; in ClearBetweenRunsKeepsBoth the second run restarts at
// 0000.00, and its split at 61.25 s reads 61.25 − 60 = 0001.25. German conventions change only the
// decimal separator of elapsed times.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalEndingTest,
    testing::Values(EndingCase{"ClosedWithoutARecordLeavesNoFile", {}, Ending::Closed, false, "-"},
                    EndingCase{"EndedWithoutARecordLeavesNoFile", {}, Ending::InOrder, false, "-"},
                    EndingCase{"KilledBeforeAnyRecord", {}, Ending::Killed, false, ""},
                    EndingCase{"KilledAfterStart",
                               {{'S', 0}},
                               Ending::Killed,
                               false,
                               "0000.00        START     14:03:00\r\n"},
                    EndingCase{"KilledAfterStop",
                               {{'S', 0}, {'Z', 5.5}, {'P', 12.34}},
                               Ending::Killed,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0005.50    ZWISCHEN  14:03:05\r\n"
                               "0012.34        STOPP     14:03:12\r\n"
                               "\r\n"},
                    EndingCase{"KilledRightAfterAClear",
                               {{'S', 0}, {'P', 2}, {'C', 3}},
                               Ending::Killed,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0002.00        STOPP     14:03:02\r\n"
                               "\r\n"},
                    EndingCase{"ClearBetweenRunsKeepsBoth",
                               {{'S', 0}, {'P', 2}, {'C', 3}, {'S', 60}, {'Z', 61.25}},
                               Ending::Closed,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0002.00        STOPP     14:03:02\r\n"
                               "\r\n"
                               "0000.00        START     14:04:00\r\n"
                               "0001.25    ZWISCHEN  14:04:01\r\n"},
                    EndingCase{"GermanCommaSurvives",
                               {{'S', 0}, {'Z', 5.5}, {'P', 12.34}},
                               Ending::Killed,
                               true,
                               "0000,00        START     14:03:00\r\n"
                               "0005,50    ZWISCHEN  14:03:05\r\n"
                               "0012,34        STOPP     14:03:12\r\n"
                               "\r\n"},
                    EndingCase{"EndedWhileRunning",
                               {{'S', 0}, {'Z', 5.5}},
                               Ending::InOrder,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0005.50    ZWISCHEN  14:03:05\r\n"
                               "# Ended while running: 0012.34 at 2026-12-13 14:03:12\r\n"},
                    EndingCase{"EndedWhileRunningInGerman",
                               {{'S', 0}},
                               Ending::InOrder,
                               true,
                               "0000,00        START     14:03:00\r\n"
                               "# Ended while running: 0012,34 at 2026-12-13 14:03:12\r\n"},
                    EndingCase{"EndedStoppedAddsNothing",
                               {{'S', 0}, {'P', 2}},
                               Ending::InOrder,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0002.00        STOPP     14:03:02\r\n"
                               "\r\n"},
                    EndingCase{"EndedStoppedAfterAClearAddsNothing",
                               {{'S', 0}, {'P', 2}, {'C', 3}},
                               Ending::InOrder,
                               false,
                               "0000.00        START     14:03:00\r\n"
                               "0002.00        STOPP     14:03:02\r\n"
                               "\r\n"}),
    [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// A piece's lines come back in reverse order, each ending in CRLF: "c\r\nd" becomes "d\r\nc\r\n",
// so a last line without CRLF gains one.
TEST(JournalTimeOrderTest, PutsAPiecesLinesOldestFirst) {
    EXPECT_EQ(JournalFolder::timeOrdered("a\r\n"), "a\r\n");
    EXPECT_EQ(JournalFolder::timeOrdered("\r\nb\r\n"),
              "b\r\n\r\n");  // a stop: its line, then the gap
    EXPECT_EQ(JournalFolder::timeOrdered("c\r\nd"), "d\r\nc\r\n");
}

// Both sessions start at 14:03:00; the second gets the "-2" suffix, and both lock files exist
// while both sessions live.
TEST(JournalSessionsTest, SessionsStartedInOneSecondGetFilesOfTheirOwn) {
    const TempFolder folder;
    Session first(folder.str(), {});
    Session second(folder.str(), {});
    first.run({{'S', 0}});
    second.run({{'S', 1}});
    // Each holds the lock of its own file while it runs.
    EXPECT_EQ(TempFolder::names(folder.path()),
              (std::vector<std::string>{"tavimor-20261213-140300-2.log",
                                        "tavimor-20261213-140300-2.log.lock", kFileName,
                                        kFileName + ".lock"}));
    // The first session keeps the plain name.
    EXPECT_EQ(first.journal.filePath(), (folder.path() / kFileName).string());
}

TEST(JournalPruneTest, KeepsTheNewestSessionsAndEveryOtherFile) {
    const TempFolder folder;
    // The last, older than every session and never made by the program, was taken for a
    // session file and pruned (found by fuzzing).
    std::vector<std::string> others = {"notes.txt", "tavimor-20260101-000000.log.bak",
                                       "tavimor-2026-01-01.log", "tavimor-20260101-000000-01.log",
                                       "tavimor-20240101-000000-1.log"};
    for (const std::string& name : others) std::ofstream(folder.path() / name) << "keep";
    // 120 older sessions, a day apart, and two in one second.
    for (int day = 0; day < 120; ++day) {
        // Twenty-eight days a month: day 0 is the first of month 1, day 119 is month 5, day 8.
        const LocalDateTime start{2025, 1 + day / 28, 1 + day % 28, 8, 0, 0};
        std::ofstream(folder.path() / JournalFolder::fileName(start, 1)) << "old";
    }
    // Index 2 gives the "-2" suffix; this file is the newest of the old sessions.
    std::ofstream(folder.path() / JournalFolder::fileName({2025, 6, 1, 8, 0, 0}, 2)) << "old";
    // Lock files: a free one whose session is pruned goes; one of a kept session, one held
    // and one not of the pattern stay.
    const std::string prunedLock = JournalFolder::fileName({2025, 1, 1, 8, 0, 0}, 1) + ".lock";
    std::ofstream(folder.path() / prunedLock) << "";
    for (const std::string& name : {JournalFolder::fileName({2025, 6, 1, 8, 0, 0}, 2) + ".lock",
                                    std::string("tavimor-20240101-000000.log.lock.bak")}) {
        std::ofstream(folder.path() / name) << "";
        others.push_back(name);
    }
    // A held lock whose session file does not exist; being held keeps it.
    others.push_back("tavimor-20240101-000000.log.lock");
    // Stays held until the test ends, through the pruning below.
    const SessionLock held = SessionLock::take((folder.path() / others.back()).string());
    ASSERT_TRUE(held.held());

    // Pruning has happened by the time the first record is written.
    Session session(folder.str(), {});
    session.run({{'S', 0}});

    std::vector<std::string> sessions;
    for (const std::string& name : TempFolder::names(folder.path())) {
        if (JournalFolder::isJournalName(name)) sessions.push_back(name);
    }
    // With names in order, the newest session sorts last.
    ASSERT_EQ(sessions.size(), Journal::kSessionsKept);
    EXPECT_EQ(sessions.back(), kFileName);
    // The oldest kept is the 99th newest of the old ones: 2025-06-01's second file is newest.
    EXPECT_EQ(sessions.front(),
              JournalFolder::fileName({2025, 1 + 22 / 28, 1 + 22 % 28, 8, 0, 0}, 1));
    for (const std::string& name : others) {
        EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name;
    }
    // Every other file stays, including pattern-like names the program never makes.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / prunedLock));
}

// The journaling controls hand every operation to the window's controls unchanged and in
// order, journal or not; the journal gets the records, and only once a journal is set.
TEST(JournalingControlsTest, PassesEverythingThroughAndJournalsTheRecords) {
    // Two forms share one clock, one on bare controls and one on wrapped ones, so every call and
    // text can be compared one to one.
    const TempFolder folder;
    Journal journal(folder.str(), kSessionStart, nullptr);
    RecordingControls bare;
    RecordingControls wrapped;
    JournalingControls journaling(wrapped);
    FakeWallClock wallClock;
    Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    Form1 plain(bare, clock);
    Form1 journaled(journaling, clock);
    wallClock.setSeconds(14 * 3600 + 3 * 60);
    for (Form1* form : {&plain, &journaled}) {
        form->Form_Load();
        // This Start comes before any journal is set, so only the window sees it.
        form->Start_MouseDown();  // before the journal: not journaled
    }
    journaling.setJournal(&journal);
    wallClock.setSeconds(14 * 3600 + 3 * 60 + 5);
    // The split at 5 s counts from the Start before the journal and reads 0005.00; Timer1_Timer
    // and cmdClear_Click add no record.
    for (Form1* form : {&plain, &journaled}) {
        form->ZwischenZeit_MouseDown();
        form->Timer1_Timer();
        form->Stopp_MouseDown();
        form->cmdClear_Click();
    }
    journaling.setJournal(nullptr);
    // With the journal unset again, this Start reaches the window only.
    journaled.Start_MouseDown();  // after: not journaled
    plain.Start_MouseDown();
    // The file is read directly below, so buffered records must be written first.
    journal.flush();

    // The wrapper passes every call and text through as the bare controls get them.
    EXPECT_EQ(wrapped.calls, bare.calls);
    EXPECT_EQ(wrapped.text1.str(), bare.text1.str());
    EXPECT_EQ(wrapped.text2.str(), bare.text2.str());
    std::ifstream file(journal.filePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Only the records made while the journal was set appear: the split, and the stop with its
    // blank line.
    EXPECT_EQ(text, kHead +
                        "0005.00    ZWISCHEN  14:03:05\r\n"
                        "0005.00        STOPP     14:03:05\r\n"
                        "\r\n");
}

}  // namespace
