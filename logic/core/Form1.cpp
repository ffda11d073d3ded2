/*
 * Drives the stopwatch window. Start, ZwischenZeit and Stopp each take one clock reading, format
 * the time since StartZeit, build a Record, report it through recordMade and then put its log
 * piece in front of Text1's text. The three handlers differ only in the record kind and in which
 * buttons they show or hide. Timer1_Timer rewrites the display line on each tick. ContinueRun
 * moves StartZeit back so that a run from an earlier session goes on. press maps a button to its
 * handler and checks nothing.
 */
#include "core/Form1.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/Clock.h"
#include "core/Record.h"
#include "core/RecordKinds.h"
#include "core/SharedText.h"

namespace tavimor {

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;

constexpr const char* kLineBreak = "\r\n";

// Used to wrap wall-clock seconds into one day.
constexpr double kSecondsPerDay = 86400.0;

// A record of `kind` made at `reading`, `elapsed` into its run, at the time of day `time`.
Record makeRecord(RecordKind kind, const std::string& elapsed, const std::string& time,
                  const ClockReading& reading) {
    Record record;
    record.kind = kind;
    record.elapsedText = elapsed;
    record.timeOfDay = time;
    // Parsed back from the formatted text, so it matches what the log shows; "----.--" yields
    // none.
    record.hundredths = Record::hundredthsOf(elapsed);
    record.reading = reading;
    return record;
}

// The reading a run `elapsed` long at `now` began at, on both clocks.
ClockReading readingBefore(const ClockReading& now, std::chrono::nanoseconds elapsed) {
    ClockReading start;
    // Both clocks move back by the same amount, so Clock::elapsed sees them agree and takes the
    // wall difference.
    start.moment.monotonic = now.moment.monotonic - elapsed;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // fmod leaves a value in (-86400, 86400). Example: wallSeconds 100 with 300 s elapsed gives
    // -200, and adding a day gives 86200, late on the previous day.
    double wall = std::fmod(now.moment.wallSeconds - seconds, kSecondsPerDay);
    if (wall < 0.0) wall += kSecondsPerDay;
    start.moment.wallSeconds = wall;
    start.seconds = static_cast<float>(wall);
    // A wall value just under 86400 can round up to 86400.0f in float, which breaks the 0 <=
    // seconds < 86400 rule, so it wraps to 0.
    if (start.seconds >= static_cast<float>(kSecondsPerDay)) start.seconds = 0.0f;
    return start;
}

}  // namespace

Form1::Form1(Form1Controls& controls, Clock& clock) : controls_(controls), clock_(clock) {}

// A fresh reading minus StartZeit, measured on the monotonic clock where the wall clock was set
// since the start (see Clock::elapsed).
float Form1::elapsedNow() const { return Clock::elapsed(StartZeit, clock_.read()); }

std::string Form1::elapsedText() const { return clock_.formatElapsed(elapsedNow()); }

void Form1::Form_Load() {
    // Gives StartZeit a value before any run, so elapsedNow and startZeit are defined.
    StartZeit = clock_.read();
    // An empty Text1 is what Form1State treats as clearing the log's records.
    controls_.setText(TextBox::Text1, "");
    controls_.setText(TextBox::Text2, "");
    controls_.setVisible(Button::Stopp, false);
    controls_.setVisible(Button::Start, true);
    controls_.setVisible(Button::ZwischenZeit, false);
    // The window must be shown before a button takes the focus.
    controls_.showForm();
    controls_.setFocus(Button::Start);
}

void Form1::Start_MouseDown() {
    controls_.setTimerEnabled(true);
    StartZeit = clock_.read();
    const std::string zero = clock_.formatElapsed(0);
    const std::string time = clock_.timeOfDayText();
    // Read before the new piece is added; the result shares the old text rather than copying it.
    const SharedText log = controls_.getText(TextBox::Text1);
    const Record record = makeRecord(RecordKind::Start, zero, time, StartZeit);
    controls_.recordMade(record);
    // Newest first: the new piece goes above everything already logged.
    controls_.setText(TextBox::Text1, record.logPiece() + log);
    controls_.setVisible(Button::Stopp, true);
    controls_.setFocus(Button::Stopp);
    controls_.setVisible(Button::Start, false);
    controls_.setVisible(Button::cmdClear, false);
    controls_.setVisible(Button::ZwischenZeit, true);
}

void Form1::ZwischenZeit_MouseDown() {
    const ClockReading now = clock_.read();
    const std::string elapsed = clock_.formatElapsed(Clock::elapsed(StartZeit, now));
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    const Record record = makeRecord(RecordKind::ZwischenZeit, elapsed, time, now);
    controls_.recordMade(record);
    controls_.setText(TextBox::Text1, record.logPiece() + log);
}

void Form1::Stopp_MouseDown() {
    // The timer stops before the final reading, so ticks end before Text2 gets the final elapsed
    // time below.
    controls_.setTimerEnabled(false);
    const ClockReading now = clock_.read();
    const std::string elapsed = clock_.formatElapsed(Clock::elapsed(StartZeit, now));
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    const Record record = makeRecord(RecordKind::Stopp, elapsed, time, now);
    controls_.recordMade(record);
    controls_.setText(TextBox::Text1, record.logPiece() + log);
    // The final display is the elapsed text alone, without the label or the time of day.
    controls_.setText(TextBox::Text2, elapsed);
    controls_.setVisible(Button::Stopp, false);
    controls_.setVisible(Button::Start, true);
    controls_.setVisible(Button::cmdClear, true);
    controls_.setVisible(Button::ZwischenZeit, false);
}

void Form1::Timer1_Timer() {
    std::string line = clock_.formatElapsed(elapsedNow());
    line.append(kLaufendLabel).append(clock_.timeOfDayText());
    controls_.setText(TextBox::Text2, std::move(line));
}

void Form1::ContinueRun(const std::vector<Record>& records, std::chrono::nanoseconds elapsed) {
    controls_.setTimerEnabled(true);
    // Measured from a fresh reading, so the run's elapsed time is `elapsed` right now.
    StartZeit = readingBefore(clock_.read(), elapsed);
    const SharedText log = controls_.getText(TextBox::Text1);
    std::string pieces;
    // The records come oldest first. Inserting each piece at the front leaves the newest on top:
    // START then ZWISCHEN gives the ZWISCHEN piece above the START piece, as the live handlers
    // would.
    for (const Record& made : records) {
        Record record = made;
        record.continued = true;
        // The START carries this session's back-dated start reading, not the earlier session's
        // one.
        if (record.kind == RecordKind::Start) record.reading = StartZeit;
        // The START is reported first, so Records begins a new run before the run's other records
        // arrive.
        controls_.recordMade(record);
        pieces.insert(0, record.logPiece());
    }
    controls_.setText(TextBox::Text1, pieces + log);
    controls_.setVisible(Button::Stopp, true);
    controls_.setFocus(Button::Stopp);
    controls_.setVisible(Button::Start, false);
    controls_.setVisible(Button::cmdClear, false);
    controls_.setVisible(Button::ZwischenZeit, true);
}

void Form1::cmdClear_Click() { controls_.setText(TextBox::Text1, ""); }

void Form1::press(Button button) {
    switch (button) {
        case Button::Start:
            Start_MouseDown();
            break;
        case Button::ZwischenZeit:
            ZwischenZeit_MouseDown();
            break;
        case Button::Stopp:
            Stopp_MouseDown();
            break;
        case Button::cmdClear:
            cmdClear_Click();
            break;
    }
}

}  // namespace tavimor
