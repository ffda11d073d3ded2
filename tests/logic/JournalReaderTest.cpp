/*
 * Checks how a journal's text is read back and put to use. JournalReader::read sorts a whole file
 * into no run on, a run still on, continued elsewhere, too large or not a journal, and returns the
 * last run's records with its start note. RunNote writes and parses the note lines,
 * RunContinuation turns a run read back and the present moment into elapsed time, and RunOffer
 * picks which session's run in a folder is offered. NotedSession drives the real Form1 through
 * JournalingControls on a fake clock, so the reader is checked against what a session actually
 * writes, and a continuing session against the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "TempFolder.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "journal/Journal.h"
#include "journal/JournalReader.h"
#include "journal/JournalingControls.h"
#include "journal/RunContinuation.h"
#include "journal/RunNote.h"
#include "journal/RunOffer.h"
#include "journal/SessionLock.h"

using namespace tavimor;

namespace {

using Verdict = JournalReader::Verdict;

// The Date and Started lines give the run's sessionStart; a head cut short makes the whole file
// not a journal.
const std::string kHead = "# Tavimor journal\r\n# Date: 2026-12-13\r\n# Started: 14:03:00\r\n";
// Records as a session writes them, each ending in CRLF; kStopp carries the blank line that closes
// a stopped run.
const std::string kStart = "0000.00        START     14:03:00\r\n";
// A start note: wall time with its UTC offset, the monotonic clock's seconds and the boot it was
// read in; the reader accepts it only right after a START.
const std::string kNote =
    "# Run started: 2026-12-13 14:03:00.250000 +01:00, monotonic 3723.000000000, boot "
    "5b1f7d6e-aa01-4e2c-9c55-0e6c1d2f3a4b\r\n";
// kEnded is the comment an orderly end leaves after a run still on; it ends the file's records but
// not the run.
const std::string kSplit = "0005.50    ZWISCHEN  14:03:05\r\n";
const std::string kStopp = "0012.34        STOPP     14:03:12\r\n\r\n";
const std::string kEnded = "# Ended while running: 0012.34 at 2026-12-13 14:03:12\r\n";

struct ReaderCase {
    const char* name;
    std::string file;
    Verdict verdict;
    std::size_t records;  // of the run still on
    // Only meaningful for RunOn; the other verdicts carry 0 and false as placeholders.
    bool noted;           // whether its START's note was read
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class JournalReaderTest : public testing::TestWithParam<ReaderCase> {};

// Unless the verdict is RunOn only the verdict is compared, so a refusal never has to produce
// records.
TEST_P(JournalReaderTest, FindsTheRunStillOnOrRefuses) {
    const ReaderCase& c = GetParam();
    const JournalReader::Result result = JournalReader::read(c.file);
    EXPECT_EQ(result.verdict, c.verdict);
    if (c.verdict != Verdict::RunOn) return;
    ASSERT_EQ(result.run.records.size(), c.records);
    EXPECT_EQ(result.run.records.front().kind, RecordKind::Start);
    EXPECT_EQ(result.run.start.has_value(), c.noted);
    // The run's sessionStart comes from the head, not from the note or the records.
    EXPECT_EQ(result.run.sessionStart.isoDate() + " " + result.run.sessionStart.isoTime(),
              "2026-12-13 14:03:00");
}

// Anything the reader cannot account for is refused whole rather than read in part: an unknown
// comment line, an edited record, a second START, a record after the end, a note out of place,
// lone LF endings or a NUL. Only a torn last line without CRLF is dropped and the rest kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalReaderTest,
    testing::Values(
        ReaderCase{"HeadOnly", kHead, Verdict::NoRunOn, 0, false},
        ReaderCase{"Killed", kHead + kStart + kNote + kSplit, Verdict::RunOn, 2, true},
        ReaderCase{"KilledJournalOfOld", kHead + kStart + kSplit, Verdict::RunOn, 2, false},
        ReaderCase{"EndedWhileRunning", kHead + kStart + kNote + kSplit + kEnded, Verdict::RunOn, 2,
                   true},
        ReaderCase{"Stopped", kHead + kStart + kNote + kSplit + kStopp, Verdict::NoRunOn, 0, false},
        ReaderCase{"OnlyTheLastRunComesBack",
                   kHead + kStart + kNote + kStopp + kStart + kNote + kSplit + kSplit,
                   Verdict::RunOn, 3, true},
        ReaderCase{"TornLastLineIgnored", kHead + kStart + kNote + kSplit + "0007.0",
                   Verdict::RunOn, 2, true},
        ReaderCase{"TornStoppLeavesTheRunOn", kHead + kStart + kSplit + "0012.34        STO",
                   Verdict::RunOn, 2, false},
        ReaderCase{"TornHead", "# Tavimor journal\r\n# Date: 2026-12-13\r\n# Star",
                   Verdict::NotAJournal, 0, false},
        ReaderCase{"ContinuedElsewhere",
                   kHead + kStart + kNote + kSplit + kEnded +
                       RunNote::continuedInLine("tavimor-20261213-150000.log"),
                   Verdict::Continued, 0, false},
        ReaderCase{"ContinuedRunOfAContinuation",
                   kHead + kStart + kNote +
                       RunNote::continuedFromLine("tavimor-20261213-120000.log") + kSplit,
                   Verdict::RunOn, 2, true},
        ReaderCase{"NewerVersionLine", kHead + kStart + "# Lap: 3\r\n" + kSplit,
                   Verdict::NotAJournal, 0, false},
        ReaderCase{"EditedRecord", kHead + kStart + "0005.50    LAP       14:03:05\r\n",
                   Verdict::NotAJournal, 0, false},
        ReaderCase{"SplitWithoutStart", kHead + kSplit, Verdict::NotAJournal, 0, false},
        ReaderCase{"TwoStarts", kHead + kStart + kStart, Verdict::NotAJournal, 0, false},
        ReaderCase{"RecordAfterTheEnd", kHead + kStart + kEnded + kSplit, Verdict::NotAJournal, 0,
                   false},
        ReaderCase{"NoteNotAfterAStart", kHead + kStart + kSplit + kNote, Verdict::NotAJournal, 0,
                   false},
        ReaderCase{"BadNote", kHead + kStart + "# Run started: yesterday\r\n", Verdict::NotAJournal,
                   0, false},
        ReaderCase{"LoneLineFeeds", "# Tavimor journal\n# Date: 2026-12-13\n# Started: 14:03:00\n",
                   Verdict::NotAJournal, 0, false},
        ReaderCase{"NulInALine", kHead + std::string("0000.00        START     14:0\0:00\r\n", 36),
                   Verdict::NotAJournal, 0, false},
        ReaderCase{"NotAJournal", "hello\r\nworld\r\n", Verdict::NotAJournal, 0, false},
        ReaderCase{"Empty", "", Verdict::NotAJournal, 0, false}));

// The loop grows a well-formed file until it is just past kMaxBytes, by at most one split line, so
// size alone can be the reason for refusal.
TEST(JournalReaderTest, RefusesAFileLargerThanItReads) {
    std::string file = kHead + kStart;
    while (file.size() <= JournalReader::kMaxBytes) file += kSplit;
    EXPECT_EQ(JournalReader::read(file).verdict, Verdict::TooLarge);
}

TEST(JournalReaderTest, ReadsTheEndAndTheStartNote) {
    const JournalReader::Result result = JournalReader::read(kHead + kStart + kNote + kEnded);
    ASSERT_EQ(result.verdict, Verdict::RunOn);
    // Elapsed is kept in hundredths: "0012.34" in the ended comment reads as 1234.
    EXPECT_EQ(result.run.endedElapsed, 1234);
    ASSERT_TRUE(result.run.endedAt);
    EXPECT_EQ(result.run.endedAt->isoTime(), "14:03:12");
    ASSERT_TRUE(result.run.start);
    const RunNote::Start& start = *result.run.start;
    // "monotonic 3723.000000000" is 3723 seconds, 3723 × 10^9 nanoseconds.
    EXPECT_EQ(start.monotonic.count(), 3723000000000LL);
    EXPECT_EQ(start.boot, "5b1f7d6e-aa01-4e2c-9c55-0e6c1d2f3a4b");
    // "+01:00" reads as 3600 seconds east of UTC and ".250000" as 250000 microseconds.
    EXPECT_EQ(start.wall.utcOffsetSeconds, 3600);
    EXPECT_EQ(start.wall.microsecond, 250000);
    // 2026-12-13 13:03:00.25 UTC.
    EXPECT_EQ(start.wall.utcMicroseconds, 1797166980LL * 1000000 + 250000);
}

// A start note reads back as written, west and east of UTC.
TEST(RunNoteTest, StartLineReadsBack) {
    // Offsets of zero, one hour east, five and a half hours west (-19800 s) and fourteen hours
    // east (50400 s).
    for (const int offset : {0, 3600, -5 * 3600 - 30 * 60, 14 * 3600}) {
        RunNote::Start start;
        start.wall = WallInstant::fromLocal({2027, 3, 28, 2, 59, 59}, 999999, offset);
        // Forty days plus 7 ns, 3456000000000000007 ns, so the last nanosecond must survive a
        // reading far above zero.
        start.monotonic = std::chrono::nanoseconds(86400LL * 1000000000 * 40 + 7);
        start.boot = "boot-time:20270301T0800Z";
        const std::string line = RunNote::startLine(start);
        ASSERT_EQ(line.substr(line.size() - 2), "\r\n") << offset;
        // parseStart takes the line without its CRLF, as the reader hands it over.
        const std::optional<RunNote::Start> read =
            RunNote::parseStart(std::string_view(line).substr(0, line.size() - 2));
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(read->wall.utcMicroseconds, start.wall.utcMicroseconds) << line;
        EXPECT_EQ(read->wall.utcOffsetSeconds, offset) << line;
        EXPECT_EQ(read->monotonic, start.monotonic) << line;
        EXPECT_EQ(read->boot, start.boot) << line;
    }
}

// A note whose monotonic reading no clock could give (more seconds than nanoseconds hold) is
// not a start note, rather than an overflow.
TEST(RunNoteTest, MonotonicBeyondNanosecondsIsNoNote) {
    // Whole-second counts from 9223372036 upward, some of them far too large to multiply into
    // nanoseconds.
    for (const char* seconds : {"9223372036", "37111111123", "999999999999"}) {
        const std::string line = std::string("# Run started: 2026-12-13 14:03:00.250000 +01:00, ") +
                                 "monotonic " + seconds + ".000000000, boot A";
        EXPECT_EQ(RunNote::parseStart(line), std::nullopt) << line;
    }
    // The largest reading accepted, 9223372035.999999999 s, is 9223372035999999999 ns, under the
    // signed 64-bit limit of 9223372036854775807.
    EXPECT_TRUE(
        RunNote::parseStart("# Run started: 2026-12-13 14:03:00.250000 +01:00, "
                            "monotonic 9223372035.999999999, boot A"));
}

}  // namespace

namespace {

// The run's elapsed time now: 2026-12-13 13:03:00.25 UTC was its start, 3723 s on the
// monotonic clock of boot "A".
struct ElapsedCase {
    const char* name;
    std::string boot;             // now
    double monotonicSeconds;      // now
    double utcSecondsAfterStart;  // now
    int offsetNow;                // the offset in force now: it changes nothing
    // Expected seconds since the run's start, or negative when no elapsed time may be given at
    // all.
    double elapsed;
    // Whether the result has to come from UTC rather than from the monotonic clock.
    bool fromWallClock;
};

void PrintTo(const ElapsedCase& c, std::ostream* out) { *out << c.name; }

class RunContinuationTest : public testing::TestWithParam<ElapsedCase> {};

TEST_P(RunContinuationTest, CountsFromTheMonotonicClockWithinABootElseFromUtc) {
    const ElapsedCase& c = GetParam();
    // The same note as kNote but with boot "A", so a "now" with boot "A" counts as the same boot.
    const JournalReader::Result read =
        JournalReader::read(kHead + kStart +
                            "# Run started: 2026-12-13 14:03:00.250000 +01:00, monotonic "
                            "3723.000000000, boot A\r\n");
    ASSERT_EQ(read.verdict, Verdict::RunOn);
    RunContinuation::Now now;
    now.boot = c.boot;
    now.monotonic = std::chrono::nanoseconds(static_cast<long long>(c.monotonicSeconds * 1e9));
    // Now's UTC is the note's start in UTC plus utcSecondsAfterStart, so that field is the
    // wall-clock difference itself.
    now.wall.utcMicroseconds =
        1797166980LL * 1000000 + 250000 + static_cast<long long>(c.utcSecondsAfterStart * 1e6);
    now.wall.utcOffsetSeconds = c.offsetNow;
    const std::optional<RunContinuation::Elapsed> elapsed =
        RunContinuation::elapsedAt(read.run, now);
    // A negative expectation stands for no result.
    if (c.elapsed < 0) {
        EXPECT_FALSE(elapsed);
        return;
    }
    ASSERT_TRUE(elapsed);
    EXPECT_NEAR(std::chrono::duration<double>(elapsed->value).count(), c.elapsed, 1e-6);
    EXPECT_EQ(elapsed->fromWallClock, c.fromWallClock);
}

// Traced: SameBoot gives 3823.25 − 3723 = 100.25 s from the monotonic clock, though UTC shows
// −3499.75. SameBootButClockBehind has monotonic 10, behind the start's 3723, so the monotonic
// reading cannot hold and UTC's 60 counts. StartAhead has a UTC start 60 s in the future on
// another boot, and no elapsed time comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunContinuationTest,
    testing::Values(
        // The wall clock was set back an hour meanwhile: the monotonic clock counts.
        ElapsedCase{"SameBoot", "A", 3723 + 100.25, 100.25 - 3600, 3600, 100.25, false},
        ElapsedCase{"AnotherBoot", "B", 12, 5000.5, 3600, 5000.5, true},
        // The clocks went to summer time in between: UTC counts.
        ElapsedCase{"AnotherBootAcrossDst", "B", 12, 86400 * 100, 7200, 86400 * 100, true},
        ElapsedCase{"SameBootButClockBehind", "A", 10, 60, 3600, 60, true},
        ElapsedCase{"StartAhead", "B", 10, -60, 3600, -1, false}));

TEST(RunContinuationTest, ReadsALocalesTimeOfDay) {
    const LocalDateTime day{2026, 12, 13, 0, 0, 0};
    const struct {
        const char* text;
        const char* time;  // "" for none
    } cases[] = {{"14:03:00", "14:03:00"},
                 {"02:03:00 PM", "14:03:00"},
                 {"12:00:01 AM", "00:00:01"},
                 {"\xe4\xb8\x8b\xe5\x8d\x88 2:03:00", "14:03:00"},
                 {"14.03.00", "14:03:00"},
                 {"14:03", ""},
                 {"25:00:00", ""}};
    // An empty expected time stands for no result: minutes without seconds and hour 25 are
    // refused, while 12-hour and dot-separated forms map onto the 24-hour time within the given
    // day.
    for (const auto& c : cases) {
        const std::optional<LocalDateTime> t = RunContinuation::timeOfDay(c.text, day);
        EXPECT_EQ(t ? t->isoTime() : std::string(), c.time) << c.text;
    }
}

}  // namespace

namespace {

// A session with its journal and the start notes, on a fake clock at 14:03:00.
struct NotedSession {
    // Members are built in declaration order: the journal first, recorder before the controls that
    // wrap it, wallClock before the clock that reads it, and form last.
    explicit NotedSession(const std::string& folder, const LocalDateTime& start)
        : journal(folder, start, nullptr),
          controls(recorder),
          clock(wallClock, wallClock.monotonic(), LocaleConventions{}),
          form(controls, clock) {
        controls.setJournal(&journal);
        // Each note has a fixed wall time and boot "A" but takes its monotonic value from the
        // START record's own reading, so reading it back must return the moment of the press.
        controls.setStartNote([](const Record& record) {
            RunNote::Start note;
            note.wall = WallInstant::fromLocal({2026, 12, 13, 14, 3, 0}, 0, 3600);
            note.monotonic = record.reading.moment.monotonic;
            note.boot = "A";
            return RunNote::startLine(note);
        });
        // The clock is set before Form_Load so the session starts at 14:03:00.
        wallClock.setSeconds(14 * 3600 + 3 * 60);
        form.Form_Load();
    }
    std::string text() {
        // Records may still be buffered; the file is read only after the flush.
        journal.flush();
        return TempFolder::read(journal.filePath());
    }
    Journal journal;
    RecordingControls recorder;
    JournalingControls controls;
    FakeWallClock wallClock;
    Clock clock;
    Form1 form;
};

// What a session writes, the reader finds: the run still on with its note; continued in a
// later session, that session's journal holds the run with the same note and where it came
// from, and offers it again in turn.
TEST(JournalReaderTest, ReadsWhatTheJournalWrites) {
    const TempFolder folder;
    NotedSession first(folder.str(), {2026, 12, 13, 14, 3, 0});
    first.form.Start_MouseDown();
    // The monotonic time of the Start press; passing 5.5 s then makes the split read 0005.50.
    const std::chrono::nanoseconds started = first.wallClock.monotonic().now();
    first.wallClock.pass(5.5);
    first.form.ZwischenZeit_MouseDown();
    // Read while the first session is still open: the reader works on text alone and knows nothing
    // of locks.
    const JournalReader::Result read = JournalReader::read(first.text());
    ASSERT_EQ(read.verdict, Verdict::RunOn) << first.text();
    ASSERT_EQ(read.run.records.size(), 2U);
    ASSERT_TRUE(read.run.start);
    EXPECT_EQ(read.run.start->monotonic, started);
    EXPECT_EQ(read.run.start->boot, "A");

    NotedSession second(folder.str(), {2026, 12, 13, 15, 0, 0});
    // The continuing session writes the first run's start note unchanged, followed by where the
    // run came from.
    second.controls.setContinuationNote(RunNote::startLine(*read.run.start) +
                                        RunNote::continuedFromLine("tavimor-20261213-140300.log"));
    second.form.ContinueRun(read.run.records, std::chrono::seconds(10));
    const std::string text = second.text();
    // Skips the head by finding its CRLF before the first record line; +2 drops that CRLF. The
    // continued records keep their elapsed times and times of day from the first session, not
    // 15:00.
    EXPECT_EQ(text.substr(text.find("\r\n0000.00") + 2),
              "0000.00        START     14:03:00\r\n" + RunNote::startLine(*read.run.start) +
                  "# Continued from tavimor-20261213-140300.log\r\n"
                  "0005.50    ZWISCHEN  14:03:05\r\n");
    // The continuation is itself a run still on, with the original monotonic start, so it could be
    // offered again.
    const JournalReader::Result again = JournalReader::read(text);
    ASSERT_EQ(again.verdict, Verdict::RunOn);
    EXPECT_EQ(again.run.records.size(), 2U);
    EXPECT_EQ(again.run.start->monotonic, started);
}

}  // namespace

namespace {

void write(const std::filesystem::path& path, const std::string& bytes) {
    // Written in binary so the CRLF endings reach the file unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Which session's run is offered, newest session first: a session still open (its lock held)
// is passed over, as is one that recorded nothing; the newest that recorded decides.
TEST(RunOfferTest, OffersTheNewestEndedSessionsRunStillOn) {
    const TempFolder folder;
    const auto at = [&](const char* name) { return folder.path() / name; };
    write(at("tavimor-20261213-090000.log"), kHead + kStart + kSplit);  // old, run on
    write(at("tavimor-20261213-100000.log"), kHead + kStart + kNote + kSplit + kEnded);
    write(at("tavimor-20261213-110000.log"), kHead);           // recorded nothing
    write(at("tavimor-20261213-110000-2.log"), "");            // killed before its head
    write(at("tavimor-20261213-120000.log"), kHead + kStart);  // still open: locked
    write(at("notes.txt"), kHead + kStart);
    SessionLock open =
        SessionLock::take(SessionLock::pathFor(at("tavimor-20261213-120000.log").string()));
    ASSERT_TRUE(open.held());

    // An empty own path excludes no journal. Newest first: 120000 is locked, 110000-2 and 110000
    // hold no record, so 100000 decides and 090000 is never reached; notes.txt has no session name
    // and is not considered.
    std::optional<RunOffer::Offer> offer = RunOffer::find(folder.str(), "");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->journalName, "tavimor-20261213-100000.log");
    EXPECT_EQ(offer->run.records.size(), 2U);
    EXPECT_TRUE(offer->run.start);

    // Once the open session's program is gone, its run is the newest.
    open = SessionLock();
    offer = RunOffer::find(folder.str(), "");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->journalName, "tavimor-20261213-120000.log");
    // Never this session's own.
    offer = RunOffer::find(folder.str(), at("tavimor-20261213-120000.log").string());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->journalName, "tavimor-20261213-100000.log");

    // A newer session that stopped its run, or one edited by hand, leaves none to offer.
    write(at("tavimor-20261213-130000.log"), kHead + kStart + kStopp);
    // The newest session that recorded decides even when older ones still have runs on: a stopped
    // run there means nothing is offered.
    EXPECT_FALSE(RunOffer::find(folder.str(), ""));
    write(at("tavimor-20261213-130000.log"), kHead + kStart + "0005.50 LAP 14:03:05\r\n");
    // A record that does not read back makes that file not a journal, and the search does not fall
    // back to older ones.
    EXPECT_FALSE(RunOffer::find(folder.str(), ""));
}

}  // namespace
