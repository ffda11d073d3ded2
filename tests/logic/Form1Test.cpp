#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "core/Clock.h"
#include "core/Form1.h"

using namespace tavimor;

namespace {

using Calls = std::vector<std::string>;

std::size_t firstOf(const Calls& calls, const std::string& call) {
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

// Whether `earlier` and `later` were both called, `earlier` first.
testing::AssertionResult comesBefore(const Calls& calls, const std::string& earlier,
                                     const std::string& later) {
    const std::size_t first = firstOf(calls, earlier);
    const std::size_t second = firstOf(calls, later);
    if (first < second && second < calls.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << earlier << "\" before \"" << later
                                       << "\" fails in: " << testing::PrintToString(calls);
}

// Whether every call touches the log (or reads the clock) and nothing else.
testing::AssertionResult touchesOnlyTheLog(const Calls& calls) {
    for (const std::string& call : calls) {
        if (call != "clock" && call != "getText Text1" && call != "setText Text1") {
            return testing::AssertionFailure() << "also " << call;
        }
    }
    return testing::AssertionSuccess();
}

// A loaded stopwatch on a fake clock with 24-hour times and a point as separator.
class Form1Test : public testing::Test {
protected:
    Form1Test() {
        wallClock.set(14, 0, 0);
        form.Form_Load();
        controls.calls.clear();
    }

    // Sets the clock to 14:03:00 plus `seconds`.
    void at(double seconds) { wallClock.setSeconds(14 * 3600 + 3 * 60 + seconds); }

    RecordingControls controls;
    FakeWallClock wallClock{controls.calls};
    Clock clock{wallClock, wallClock.monotonic(), LocaleConventions{}};
    Form1 form{controls, clock};
};

// The load's order keeps the focus legal: the window is shown, and Start visible, before Start
// takes the focus.
TEST(Form1LoadTest, EmptiesBothBoxesShowsTheWindowThenFocusesStart) {
    RecordingControls controls;
    FakeWallClock wallClock(controls.calls);
    wallClock.set(9, 30, 0);
    Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    Form1 form(controls, clock);

    form.Form_Load();

    EXPECT_TRUE(comesBefore(controls.calls, "showForm", "setFocus Start"));
    EXPECT_TRUE(comesBefore(controls.calls, "setVisible Start true", "setFocus Start"));
    EXPECT_TRUE(controls.shown);
    EXPECT_EQ(controls.focus, "Start");
    EXPECT_EQ(controls.text1, "");
    EXPECT_EQ(controls.text2, "");  // the design text "Text2" is gone
    EXPECT_EQ(form.startZeit(), 34200.0f);
    EXPECT_TRUE(controls.startVisible && controls.cmdClearVisible);
    EXPECT_FALSE(controls.stoppVisible || controls.zwischenZeitVisible || controls.timerEnabled);
}

TEST_F(Form1Test, WorkedExampleLeavesTheLogAndDisplayLetterForLetter) {
    at(0);
    form.Start_MouseDown();
    at(3.004);
    form.Timer1_Timer();
    EXPECT_EQ(controls.text2, "0003.00       laufend      14:03:03");
    at(5.5);
    form.ZwischenZeit_MouseDown();
    at(12.34);
    form.Stopp_MouseDown();

    EXPECT_EQ(controls.text1,
              "\r\n"
              "0012.34        STOPP     14:03:12\r\n"
              "0005.50    ZWISCHEN  14:03:05\r\n"
              "0000.00        START     14:03:00\r\n");
    EXPECT_EQ(controls.text2, "0012.34");
}

TEST_F(Form1Test, StartStoppAndZwischenZeitKeepTheirOrderingsAndSwapTheButtons) {
    at(0);
    form.Start_MouseDown();
    // Stopp is made visible before it takes the focus.
    EXPECT_TRUE(comesBefore(controls.calls, "setVisible Stopp true", "setFocus Stopp"));
    EXPECT_TRUE(controls.timerEnabled);
    EXPECT_EQ(controls.focus, "Stopp");
    EXPECT_TRUE(controls.stoppVisible && controls.zwischenZeitVisible);
    EXPECT_FALSE(controls.startVisible || controls.cmdClearVisible);
    EXPECT_EQ(controls.text2, "");  // untouched until the first tick

    // The run goes on: the display, the buttons, the focus and the timer are not touched.
    controls.calls.clear();
    at(1);
    form.ZwischenZeit_MouseDown();
    EXPECT_TRUE(touchesOnlyTheLog(controls.calls));

    controls.calls.clear();
    at(2);
    form.Stopp_MouseDown();
    // The timer stops before the clock is read, so no tick overwrites the final display; no
    // focus is requested.
    EXPECT_TRUE(comesBefore(controls.calls, "setTimerEnabled false", "clock"));
    EXPECT_EQ(firstOf(controls.calls, "setFocus Stopp"), controls.calls.size());
    EXPECT_EQ(controls.text2, "0002.00");
    EXPECT_FALSE(controls.timerEnabled);
    EXPECT_TRUE(controls.startVisible && controls.cmdClearVisible);
    EXPECT_FALSE(controls.stoppVisible || controls.zwischenZeitVisible);
}

TEST_F(Form1Test, SecondRunStartsAboveTheEmptyLineAndClearKeepsTheDisplay) {
    at(0);
    form.Start_MouseDown();
    at(12.34);
    form.Stopp_MouseDown();
    at(120);
    form.Start_MouseDown();

    EXPECT_EQ(controls.text1,
              "0000.00        START     14:05:00\r\n"
              "\r\n"
              "0012.34        STOPP     14:03:12\r\n"
              "0000.00        START     14:03:00\r\n");
    EXPECT_EQ(form.startZeit(), 50700.0f);

    at(121.5);
    form.Stopp_MouseDown();
    controls.calls.clear();
    form.cmdClear_Click();
    EXPECT_TRUE(touchesOnlyTheLog(controls.calls));
    EXPECT_EQ(controls.text1, "");
    EXPECT_EQ(controls.text2, "0001.50");
}

TEST_F(Form1Test, RunAcrossMidnightCountsOn) {
    wallClock.set(23, 59, 55);
    form.Start_MouseDown();
    wallClock.set(0, 0, 1);
    form.Timer1_Timer();
    EXPECT_EQ(controls.text2, "0006.00       laufend      00:00:01");
    wallClock.set(0, 0, 5);
    form.Stopp_MouseDown();
    EXPECT_EQ(controls.text2, "0010.00");
    EXPECT_EQ(controls.text1,
              "\r\n"
              "0010.00        STOPP     00:00:05\r\n"
              "0000.00        START     23:59:55\r\n");
}

TEST_F(Form1Test, RunAcrossAClockSetBackCountsTheTimeThatPassed) {
    // 02:59:55 summer time; at 03:00 the clock goes back to 02:00 winter time.
    wallClock.set(2, 59, 55);
    form.Start_MouseDown();
    wallClock.pass(5);
    wallClock.changeSeconds(2 * 3600);
    wallClock.pass(1);
    form.Timer1_Timer();
    EXPECT_EQ(controls.text2, "0006.00       laufend      02:00:01");
    wallClock.pass(4.01);
    form.Stopp_MouseDown();
    EXPECT_EQ(controls.text1,
              "\r\n"
              "0010.01        STOPP     02:00:05\r\n"
              "0000.00        START     02:59:55\r\n");
}

TEST(Form1LocaleTest, CommaAndTwelveHourTimesReachTheRecords) {
    RecordingControls controls;
    FakeWallClock wallClock;
    LocaleConventions conventions;
    conventions.decimalSeparator = ",";
    conventions.timePattern = "%I:%M:%S %p";
    Clock clock(wallClock, wallClock.monotonic(), conventions);
    Form1 form(controls, clock);
    wallClock.set(14, 3, 0);
    form.Form_Load();
    form.Start_MouseDown();
    wallClock.set(14, 3, 5, 500000);
    form.ZwischenZeit_MouseDown();

    EXPECT_EQ(controls.text1,
              "0005,50    ZWISCHEN  02:03:05 PM\r\n"
              "0000,00        START     02:03:00 PM\r\n");
}

}  // namespace

namespace {

// Two stopwatches alike, one pressed through press(), the other through the named handler.
struct PressTwin {
    PressTwin() {
        wallClock.set(14, 0, 0);
        form.Form_Load();
        wallClock.set(14, 0, 1);
        form.Start_MouseDown();
        wallClock.set(14, 0, 2);
        controls.calls.clear();
    }
    RecordingControls controls;
    FakeWallClock wallClock{controls.calls};
    Clock clock{wallClock, wallClock.monotonic(), LocaleConventions{}};
    Form1 form{controls, clock};
};

// Every way of pressing a button (mouse, keys, assistive tools) ends in press(): each button
// runs its own handler and nothing else.
TEST(Form1PressTest, EachButtonRunsItsOwnHandler) {
    using Button = Form1Controls::Button;
    struct Row {
        Button button;
        void (Form1::*handler)();
    };
    for (const Row& row : {Row{Button::Start, &Form1::Start_MouseDown},
                           Row{Button::ZwischenZeit, &Form1::ZwischenZeit_MouseDown},
                           Row{Button::Stopp, &Form1::Stopp_MouseDown},
                           Row{Button::cmdClear, &Form1::cmdClear_Click}}) {
        PressTwin pressed;
        PressTwin handled;
        pressed.form.press(row.button);
        (handled.form.*row.handler)();
        EXPECT_EQ(pressed.controls.calls, handled.controls.calls)
            << RecordingControls::name(row.button);
        EXPECT_EQ(pressed.controls.text1.str(), handled.controls.text1.str());
        EXPECT_FALSE(pressed.controls.calls.empty());
    }
}

}  // namespace
