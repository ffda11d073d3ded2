/*
 * Drives a Form1 stopwatch through button presses on a fake wall clock and checks the Records its
 * Form1State keeps. It checks which runs and kinds the records hold, how many of them the log
 * shows, and that the exported text and CSV equal what the log box holds. Watch builds controls,
 * state, fake clock, clock and form in member order, then presses buttons at chosen seconds after
 * 14:03:00. Further tests check one Record's line formats and reading a line back, and continuing
 * a run brought in from an earlier session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "core/Form1State.h"
#include "core/Records.h"
#include "export/LogCsv.h"
#include "export/LogExport.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;

// A stopwatch whose Form1State keeps the records, on a fake clock at 14:03:00.
struct Watch {
    // clock is built from wallClock in the initializer list, so wallClock must stay declared above
    // clock in the member list.
    explicit Watch(const std::string& separator)
        : clock(wallClock, wallClock.monotonic(), conventions(separator)) {
        // 14 * 3600 + 3 * 60 = 50580 seconds, set before Form_Load so the form loads at 14:03:00.
        wallClock.setSeconds(14 * 3600 + 3 * 60);
        form.Form_Load();
    }
    static LocaleConventions conventions(const std::string& separator) {
        LocaleConventions c;
        c.decimalSeparator = separator;
        return c;
    }
    // "S" Start, "Z" ZwischenZeit, "P" Stopp, "C" clear, at seconds after 14:03:00.
    void run(const std::vector<std::pair<char, double>>& steps) {
        for (const auto& [press, seconds] : steps) {
            // The clock moves before each press, so {'Z', 5.5} presses ZwischenZeit at 50585.5 s,
            // that is 14:03:05.5.
            wallClock.setSeconds(14 * 3600 + 3 * 60 + seconds);
            // Any letter other than S, Z or P presses cmdClear.
            pressButton(form, state,
                        press == 'S'   ? Button::Start
                        : press == 'Z' ? Button::ZwischenZeit
                        : press == 'P' ? Button::Stopp
                                       : Button::cmdClear,
                        PressedBy::Mouse);
        }
    }
    RecordingControls controls;
    Form1State state{controls};
    FakeWallClock wallClock;
    Clock clock;
    // form comes last because it takes both state and clock, which must already be built.
    Form1 form{state, clock};
};

struct RecordsCase {
    const char* name;
    std::string separator;
    std::vector<std::pair<char, double>> steps;
    // Whether a run is still on after the last step.
    bool running;
    std::vector<std::string> runs;  // "run kind" of every record of the session, in order
    std::size_t inLog;              // how many of them the log holds
};

void PrintTo(const RecordsCase& c, std::ostream* out) { *out << c.name; }

class RecordsTest : public testing::TestWithParam<RecordsCase> {};

// The records are the session's, as made; the log's text, its saved text and its CSV come
// from them byte for byte as from the log box.
TEST_P(RecordsTest, HoldTheSessionsRunsAndGiveTheLogsTextAndCsv) {
    const RecordsCase& c = GetParam();
    Watch watch(c.separator);
    watch.run(c.steps);
    const Records& records = watch.state.records();

    EXPECT_EQ(records.running(), c.running);
    std::vector<std::string> runs;
    for (const Record& r : records.all()) {
        // Each record becomes its run number and kind name, such as "1 START".
        runs.push_back(std::to_string(r.run) + " " + std::string(RecordKinds::row(r.kind).name));
    }
    EXPECT_EQ(runs, c.runs);
    // ASSERT stops here because the checks below read the log's records.
    ASSERT_EQ(records.inLog().size(), c.inLog);

    // The log box's text is the reference that the export functions must reproduce exactly.
    const std::string log = watch.controls.text1.str();
    EXPECT_EQ(LogExport::content(records.inLog(), LogExport::Format::Text), log);
    EXPECT_EQ(LogExport::content(records.inLog(), LogExport::Format::Csv), LogCsv::fromLog(log));
    std::size_t lastRun = 0;
    // Counts the records sharing the last record's run number; in "RunOn" both records are run 1,
    // so a running watch's current run holds 2.
    for (const Record& r : records.all()) lastRun += r.run == records.all().back().run ? 1 : 0;
    EXPECT_EQ(records.currentRun().size(), c.running ? lastRun : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsTest,
    testing::Values(RecordsCase{"Loaded", ".", {}, false, {}, 0},
                    RecordsCase{
                        "RunOn", ".", {{'S', 0}, {'Z', 5.5}}, true, {"1 START", "1 ZWISCHEN"}, 2},
                    RecordsCase{"TwoRunsGerman",
                                ",",
                                {{'S', 0}, {'Z', 5.5}, {'P', 12.34}, {'S', 20}, {'P', 24}},
                                false,
                                {"1 START", "1 ZWISCHEN", "1 STOPP", "2 START", "2 STOPP"},
                                5},
                    RecordsCase{"ClearedBetweenRuns",
                                ".",
                                {{'S', 0}, {'P', 2}, {'C', 3}, {'S', 4}, {'Z', 5}},
                                true,
                                {"1 START", "1 STOPP", "2 START", "2 ZWISCHEN"},
                                2},
                    RecordsCase{"ClearedAtTheEnd",
                                "\xe2\x80\xa4",
                                {{'S', 0}, {'P', 2}, {'C', 3}},
                                false,
                                {"1 START", "1 STOPP"},
                                0}));

// A record's line, piece and journal lines, and reading a line back.
TEST(RecordTest, LinesAsTheLogAndTheJournalKeepThem) {
    Record stopp;
    stopp.kind = RecordKind::Stopp;
    stopp.elapsedText = "0012,34";
    stopp.timeOfDay = "14:03:12";
    // The line is the elapsed text, the kind name and the time of day, at fixed columns.
    EXPECT_EQ(stopp.line(), "0012,34        STOPP     14:03:12");
    // The log piece wraps the line in line ends; the journal instead follows it with a blank line.
    EXPECT_EQ(stopp.logPiece(), "\r\n0012,34        STOPP     14:03:12\r\n");
    EXPECT_EQ(stopp.journalLines(), "0012,34        STOPP     14:03:12\r\n\r\n");

    // "0005.50" reads as 550 hundredths, and a 12-hour time is kept as written.
    const std::optional<Record> read = Record::fromLine("0005.50    ZWISCHEN  02:03:05 PM");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, RecordKind::ZwischenZeit);
    EXPECT_EQ(read->hundredths, 550);
    EXPECT_EQ(read->timeOfDay, "02:03:05 PM");
    EXPECT_EQ(read->line(), "0005.50    ZWISCHEN  02:03:05 PM");
    // An unknown kind name such as LAP is not read as a record.
    EXPECT_FALSE(Record::fromLine("0005.50 LAP 14:03:05"));
    EXPECT_FALSE(Record::fromLine(""));
    // A dashed elapsed text still reads as a record, but with no hundredths.
    EXPECT_FALSE(Record::fromLine("----.--        STOPP     14:03:12")->hundredths);
}

}  // namespace

namespace {

// A run continued from an earlier session: its records back in the log as they were, in
// front of what the log holds, and the run going on from its original start.
TEST(ContinueRunTest, PutsTheRunBackAndCountsOnFromItsStart) {
    Watch watch(".");
    const std::vector<Record> run = {*Record::fromLine("0000.00        START     13:03:00"),
                                     *Record::fromLine("0005.50    ZWISCHEN  13:03:05")};
    watch.wallClock.setSeconds(14 * 3600 + 3 * 60);
    // The run began at 13:03:00 and the clock shows 14:03:00, so the watch counts on from 3600 s.
    watch.form.ContinueRun(run, std::chrono::seconds(3600));
    // The log lists newest first, so the split stands above the START.
    EXPECT_EQ(watch.controls.text1.str(),
              "0005.50    ZWISCHEN  13:03:05\r\n"
              "0000.00        START     13:03:00\r\n");
    EXPECT_TRUE(watch.state.running());
    EXPECT_TRUE(watch.state.mayAct(Button::ZwischenZeit));
    EXPECT_FALSE(watch.state.mayAct(Button::Start));
    // While the run goes on, only ZwischenZeit and Stopp act, and the focus is on Stopp.
    EXPECT_EQ(watch.controls.focus, "Stopp");

    // The split at 14:03:02.25 reads 3600 + 2.25 = 3602.25, and the Stopp at 14:03:04 reads
    // 3604.00.
    watch.run({{'Z', 2.25}, {'P', 4}});
    EXPECT_EQ(watch.controls.text1.str(),
              "\r\n"
              "3604.00        STOPP     14:03:04\r\n"
              "3602.25    ZWISCHEN  14:03:02\r\n"
              "0005.50    ZWISCHEN  13:03:05\r\n"
              "0000.00        START     13:03:00\r\n");
    const Records& records = watch.state.records();
    ASSERT_EQ(records.all().size(), 4U);
    // Only the two records put back are marked continued; new ones are not, and all four stay in
    // run 1.
    EXPECT_TRUE(records.all()[0].continued);
    EXPECT_TRUE(records.all()[1].continued);
    EXPECT_FALSE(records.all()[2].continued);
    EXPECT_EQ(records.all()[3].run, 1);
    EXPECT_FALSE(records.running());
}

}  // namespace
