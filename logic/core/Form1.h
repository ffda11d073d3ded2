#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/Clock.h"
#include "core/Form1Controls.h"
#include "core/Record.h"

namespace tavimor {

// The stopwatch: its start time and one handler per event of the window.
//
// The handlers are straight sequences with no state checks: which of them can run is governed
// by which buttons are visible. Their steps run in a fixed order that keeps every control
// operation legal (the window is shown before a button takes the focus, a button is visible
// before it takes the focus, the timer is stopped before the stop's clock reading).
// The record log's text lives only in Text1: each record is put in front of the text read
// back. Each record is also told to the controls as data (Form1Controls::recordMade) just
// before its line is written.
class Form1 {
public:
    Form1(Form1Controls& controls, Clock& clock);

    // What the running display line shows between the elapsed time and the time of day: one
    // of the window's fixed texts, blanks included.
    static constexpr std::string_view kLaufendLabel = "       laufend      ";

    void Form_Load();               // once, before any other handler
    void Start_MouseDown();         // a mouse button goes down over Start
    void ZwischenZeit_MouseDown();  // ... over ZwischenZeit
    void Stopp_MouseDown();         // ... over Stopp
    void Timer1_Timer();            // a tick of Timer1
    void cmdClear_Click();          // a click on cmdClear

    // Continues a run of an earlier session: what Start_MouseDown does, with that run's
    // records (`records`, oldest first, its START first) put back in front of the log as they
    // were instead of a new START line, and StartZeit set so that the run's elapsed time is
    // `elapsed` now: the run goes on from its original start.
    void ContinueRun(const std::vector<Record>& records, std::chrono::nanoseconds elapsed);

    // What the mouse does to a button: the mouse-down handler of Start, ZwischenZeit and Stopp,
    // the click of cmdClear. It checks nothing; the windows press through pressButton()
    // (Form1State.h), which lets only a shown button act, whatever way it is pressed.
    void press(Form1Controls::Button button);

    // The clock reading at which the current or last run began.
    float startZeit() const { return StartZeit.seconds; }

    // The time since StartZeit now, in the log's picture ("0000.00"): a run's elapsed time.
    std::string elapsedText() const;
    // The time since StartZeit now, in seconds: a run's elapsed time.
    float elapsedNow() const;

private:
    Form1Controls& controls_;
    Clock& clock_;
    ClockReading StartZeit;
};

}  // namespace tavimor
