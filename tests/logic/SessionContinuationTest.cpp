#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "TempFolder.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "format/LocaleConventions.h"
#include "journal/Journal.h"
#include "journal/JournalReader.h"
#include "journal/JournalingControls.h"
#include "journal/RunNote.h"
#include "journal/SessionContinuation.h"
#include "journal/SessionLock.h"

using namespace tavimor;

namespace {

using Outcome = SessionContinuation::Outcome;

const std::string kFirst = "tavimor-20261213-140300.log";
// 2026-12-13 14:03:00 at +01:00: the first session's run began then.
const WallInstant kRunStart = WallInstant::fromLocal({2026, 12, 13, 14, 3, 0}, 0, 3600);

// A session of the program on one machine: its journal in `folder` (none when empty), its
// start notes in boot "A", on the machine's clock.
struct Session {
    Session(FakeWallClock& wallClock, const std::string& folder, const LocalDateTime& start)
        : controls(recorder),
          clock(wallClock, wallClock.monotonic(), LocaleConventions{}),
          form(controls, clock) {
        if (!folder.empty()) {
            journal = std::make_unique<Journal>(folder, start, nullptr);
            controls.setJournal(journal.get());
        }
        controls.setStartNote([](const Record& record) {
            RunNote::Start note;
            note.wall = kRunStart;
            note.monotonic = record.reading.moment.monotonic;
            note.boot = "A";
            return RunNote::startLine(note);
        });
        form.Form_Load();
    }
    std::string journalText() {
        journal->flush();
        return TempFolder::read(journal->filePath());
    }

    RecordingControls recorder;
    JournalingControls controls;
    Clock clock;
    Form1 form;
    std::unique_ptr<Journal> journal;
};

// The machine: a clock, the journal folder, and the first session, ended with its run on
// (killed) after a START at 14:03:00 and a split 5.5 s later.
struct Machine {
    Machine() {
        wallClock.set(14, 3, 0);
        Session first(wallClock, folder.str(), {2026, 12, 13, 14, 3, 0});
        first.form.Start_MouseDown();
        wallClock.pass(5.5);
        first.form.ZwischenZeit_MouseDown();
        firstJournal = first.journal->filePath();
    }
    // The continuation of a later session, `later` seconds after the run's START, in `boot`.
    std::unique_ptr<SessionContinuation> continuation(const std::string& boot, double later) {
        SessionContinuation::Seams seams;
        seams.monotonic = &wallClock.monotonic();
        seams.boot = [boot] { return boot; };
        seams.wall = [later] {
            return WallInstant::fromUtc(
                kRunStart.utcMicroseconds + static_cast<long long>(later * 1e6), 3600);
        };
        return std::make_unique<SessionContinuation>(std::move(seams));
    }
    std::string firstText() const { return TempFolder::read(firstJournal); }

    const TempFolder folder;
    FakeWallClock wallClock;
    std::string firstJournal;
};

struct ContinueCase {
    const char* name;
    const char* boot;    // of the later session
    bool fromWallClock;  // the journal's start note counts only within its boot
};

void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class ContinueTest : public testing::TestWithParam<ContinueCase> {};

// The run goes on from its START, its records back in the log and in the new journal after a
// start note and where they came from; the earlier journal says where it went on and is not
// offered again; the new session's run is offered once its program is gone.
TEST_P(ContinueTest, TheRunGoesOnFromItsStart) {
    const ContinueCase& c = GetParam();
    Machine machine;
    machine.wallClock.set(14, 5, 0);  // 120 s after the START on both clocks
    auto second = std::make_unique<Session>(machine.wallClock, machine.folder.str(),
                                            LocalDateTime{2026, 12, 13, 14, 5, 0});
    const auto continuation = machine.continuation(c.boot, 120);
    continuation->lookFor(machine.folder.str(), second->journal->filePath(), {});
    ASSERT_TRUE(continuation->settle());
    EXPECT_EQ(continuation->offerText(),
              "A run of 2026-12-13 14:03:00 was still on, with 2 records.");

    ASSERT_EQ(continuation->continueRun(second->form, second->controls), Outcome::Continued);
    EXPECT_EQ(continuation->offer(), nullptr);
    EXPECT_EQ(continuation->fromWallClock(), c.fromWallClock);
    EXPECT_EQ(continuation->outcomeText(Outcome::Continued).empty(), !c.fromWallClock);
    EXPECT_NEAR(second->form.elapsedNow(), 120.0, 0.005);
    EXPECT_EQ(second->recorder.text1.str(),
              "0005.50    ZWISCHEN  14:03:05\r\n0000.00        START     14:03:00\r\n");

    const std::string secondName =
        std::filesystem::path(second->journal->filePath()).filename().string();
    const std::string text = second->journalText();
    const std::size_t start = text.find("0000.00        START");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string afterStart = text.substr(start + 35);
    EXPECT_EQ(afterStart.substr(afterStart.find("\r\n# Continued from") + 2),
              "# Continued from " + kFirst + "\r\n0005.50    ZWISCHEN  14:03:05\r\n");
    const JournalReader::Result reread = JournalReader::read(text);
    ASSERT_EQ(reread.verdict, JournalReader::Verdict::RunOn) << text;
    ASSERT_TRUE(reread.run.start);
    EXPECT_EQ(reread.run.start->boot, c.boot);
    EXPECT_EQ(machine.wallClock.monotonic().now() - reread.run.start->monotonic,
              std::chrono::seconds(120));

    const std::string first = machine.firstText();
    EXPECT_EQ(first.substr(first.rfind("# ")), "# Continued in " + secondName + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(SessionLock::pathFor(machine.firstJournal)));
    EXPECT_FALSE(RunOffer::find(machine.folder.str(), "")) << "open, and the first continued";
    second.reset();  // its program gone, the run still on
    const std::optional<RunOffer::Offer> next = RunOffer::find(machine.folder.str(), "");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->journalName, secondName);
}

INSTANTIATE_TEST_SUITE_P(Boots, ContinueTest,
                         testing::Values(ContinueCase{"SameBoot", "A", false},
                                         ContinueCase{"AfterARestart", "B", true}),
                         [](const testing::TestParamInfo<ContinueCase>& info) {
                             return std::string(info.param.name);
                         });

struct FailureCase {
    const char* name;
    Outcome outcome;
    // What happens between the offer and the try: another window's lock, lines added.
    bool lockedElsewhere;
    std::string added;
    bool nothingThere;  // no session before
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ContinueFailureTest : public testing::TestWithParam<FailureCase> {};

// A try that cannot continue the run changes nothing: not the log, not the watch, not the
// earlier journal; and the offer is gone.
TEST_P(ContinueFailureTest, ChangesNothing) {
    const FailureCase& c = GetParam();
    Machine machine;
    if (c.nothingThere) std::filesystem::remove(machine.firstJournal);
    Session second(machine.wallClock, "", {2026, 12, 13, 14, 5, 0});
    const auto continuation = machine.continuation("A", 120);
    continuation->lookFor(machine.folder.str(), "", {});
    EXPECT_EQ(continuation->settle(), !c.nothingThere);
    SessionLock other;
    if (c.lockedElsewhere) {
        other = SessionLock::take(SessionLock::pathFor(machine.firstJournal));
        ASSERT_TRUE(other.held());
    }
    if (!c.added.empty()) {
        std::ofstream(machine.firstJournal, std::ios::binary | std::ios::app) << c.added;
    }
    const std::string before = c.nothingThere ? "" : machine.firstText();

    EXPECT_EQ(continuation->continueRun(second.form, second.controls), c.outcome);
    EXPECT_EQ(continuation->offer(), nullptr);
    EXPECT_FALSE(continuation->outcomeText(c.outcome).empty());
    EXPECT_EQ(second.recorder.text1.str(), "");
    EXPECT_FALSE(second.controls.running());
    if (!c.nothingThere) {
        EXPECT_EQ(machine.firstText(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueFailureTest,
    testing::Values(FailureCase{"AnotherWindowHoldsIt", Outcome::TakenElsewhere, true, "", false},
                    FailureCase{"ContinuedMeanwhile", Outcome::TakenElsewhere, false,
                                RunNote::continuedInLine("tavimor-20261213-140400.log"), false},
                    FailureCase{"StoppedMeanwhile", Outcome::Changed, false,
                                "0010.00        STOPP     14:03:10\r\n\r\n", false},
                    FailureCase{"NothingToContinue", Outcome::NoRun, false, "", true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The look runs on its own thread: held up, it holds up nothing, and a run started meanwhile
// takes the offer away. Leaving changes nothing on disk.
TEST(SessionContinuationTest, ANewRunOrLeavingTakesTheOfferAway) {
    Machine machine;
    const std::string before = machine.firstText();
    for (const bool leave : {false, true}) {
        std::promise<void> go;
        std::shared_future<void> gone = go.get_future().share();
        SessionContinuation::Seams seams;
        seams.find = [gone](const std::string& folder, const std::string& own) {
            gone.wait();
            return RunOffer::find(folder, own);
        };
        SessionContinuation continuation(std::move(seams));
        continuation.lookFor(machine.folder.str(), "", {});
        Session second(machine.wallClock, "", {2026, 12, 13, 14, 5, 0});
        Record continued;
        continued.continued = true;
        EXPECT_FALSE(continuation.recordMade(continued)) << "a continued START is no new run";
        if (leave) {
            go.set_value();
            ASSERT_TRUE(continuation.settle());
            continuation.leave();
        } else {
            EXPECT_FALSE(continuation.recordMade(Record{})) << "no offer shown yet";
            go.set_value();
        }
        EXPECT_FALSE(continuation.settle());
        EXPECT_EQ(continuation.continueRun(second.form, second.controls), Outcome::NoRun);
        EXPECT_EQ(machine.firstText(), before);
    }
}

// Continued in a session whose journal keeps nothing, the earlier journal stays as it was and
// its lock is held until the session ends: the run is offered again rather than lost.
TEST(SessionContinuationTest, WithoutAJournalTheEarlierOneStaysHeld) {
    Machine machine;
    const std::string before = machine.firstText();
    const std::string lock = SessionLock::pathFor(machine.firstJournal);
    {
        Session second(machine.wallClock, "", {2026, 12, 13, 14, 5, 0});
        const auto continuation = machine.continuation("A", 120);
        continuation->lookFor(machine.folder.str(), "", {});
        ASSERT_EQ(continuation->continueRun(second.form, second.controls), Outcome::Continued);
        EXPECT_TRUE(second.controls.running());
        EXPECT_EQ(machine.firstText(), before);
        EXPECT_TRUE(SessionLock::heldElsewhere(lock));
        EXPECT_FALSE(RunOffer::find(machine.folder.str(), ""));
    }
    EXPECT_FALSE(SessionLock::heldElsewhere(lock));
    EXPECT_TRUE(RunOffer::find(machine.folder.str(), ""));
}

// A moment in UTC reads back as its local date and time at the offset given.
TEST(WallInstantTest, FromUtcIsTheInverseOfFromLocal) {
    for (const LocalDateTime& local :
         {LocalDateTime{2026, 12, 13, 14, 3, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59},
          LocalDateTime{1969, 12, 31, 0, 0, 1}, LocalDateTime{2100, 3, 1, 0, 0, 0}}) {
        for (const int offset : {0, 3600, -9 * 3600 - 30 * 60}) {
            const WallInstant instant = WallInstant::fromLocal(local, 123456, offset);
            const WallInstant back = WallInstant::fromUtc(instant.utcMicroseconds, offset);
            EXPECT_EQ(back.local.isoDate() + " " + back.local.isoTime(),
                      local.isoDate() + " " + local.isoTime())
                << offset;
            EXPECT_EQ(back.microsecond, 123456);
        }
    }
}

}  // namespace
