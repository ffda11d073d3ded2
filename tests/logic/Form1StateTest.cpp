#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "ShownWatch.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "core/Form1State.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;

constexpr Button kButtons[] = {Button::Start, Button::Stopp, Button::ZwischenZeit,
                               Button::cmdClear};
constexpr PressedBy kWays[] = {PressedBy::Mouse, PressedBy::Key, PressedBy::GlobalKey,
                               PressedBy::AssistiveTool, PressedBy::Command};

const char* name(PressedBy way) {
    switch (way) {
        case PressedBy::Mouse:
            return "Mouse";
        case PressedBy::Key:
            return "Key";
        case PressedBy::GlobalKey:
            return "GlobalKey";
        case PressedBy::AssistiveTool:
            return "AssistiveTool";
        case PressedBy::Command:
            return "Command";
    }
    return "?";
}

// A state of the watch, reached through Form1's own handlers, and what it shows.
struct StateCase {
    const char* name;
    std::function<void(Form1&)> reach;
    bool running;
    std::set<Button> shown;  // the buttons that may act, by every way
};

const StateCase kStates[] = {
    // The design shows all four buttons, but no press reaches the window before it is shown.
    {"BeforeLoad", [](Form1&) {}, false, {}},
    {"Stopped", [](Form1& f) { f.Form_Load(); }, false, {Button::Start, Button::cmdClear}},
    {"Running",
     [](Form1& f) {
         f.Form_Load();
         f.Start_MouseDown();
     },
     true,
     {Button::Stopp, Button::ZwischenZeit}},
    {"RunningAfterAZwischenZeit",
     [](Form1& f) {
         f.Form_Load();
         f.Start_MouseDown();
         f.ZwischenZeit_MouseDown();
     },
     true,
     {Button::Stopp, Button::ZwischenZeit}},
    {"StoppedAgain",
     [](Form1& f) {
         f.Form_Load();
         f.Start_MouseDown();
         f.Stopp_MouseDown();
     },
     false,
     {Button::Start, Button::cmdClear}},
};

// Each state, each button, each way: a press runs the button's handler exactly when the button
// is shown; one on a hidden button touches no control (no STOPP line while stopped, no second
// START line while running).
TEST(Form1StateTest, OnlyAShownButtonActsWhateverWayItIsPressed) {
    for (const StateCase& s : kStates) {
        for (const Button button : kButtons) {
            for (const PressedBy way : kWays) {
                ShownWatch watch;
                s.reach(watch.form);
                const std::string where =
                    std::string(s.name) + " " + RecordingControls::name(button) + " " + name(way);
                const bool shown = s.shown.count(button) == 1;
                EXPECT_EQ(watch.state.running(), s.running) << where;
                EXPECT_EQ(watch.state.mayAct(button), shown) << where;

                watch.controls.calls.clear();
                const std::string log = watch.controls.text1.str();
                EXPECT_EQ(pressButton(watch.form, watch.state, button, way), shown) << where;
                if (shown) {
                    EXPECT_FALSE(watch.controls.calls.empty()) << where;
                } else {
                    EXPECT_TRUE(watch.controls.calls.empty()) << where;
                    EXPECT_EQ(watch.controls.text1.str(), log) << where;
                }
            }
        }
    }
}

// The mirror hands every operation on to the window's controls, unchanged and in order.
TEST(Form1StateTest, PassesEveryOperationThrough) {
    ShownWatch mirrored;
    RecordingControls direct;
    FakeWallClock directClock{direct.calls};
    directClock.set(14, 0, 0);
    Clock clock{directClock, directClock.monotonic(), LocaleConventions{}};
    Form1 form{direct, clock};

    for (Form1* f : {&mirrored.form, &form}) {
        f->Form_Load();
        f->Start_MouseDown();
        f->Timer1_Timer();
        f->ZwischenZeit_MouseDown();
        f->Stopp_MouseDown();
        f->cmdClear_Click();
    }
    EXPECT_EQ(mirrored.controls.calls, direct.calls);
    EXPECT_EQ(mirrored.controls.text2.str(), direct.text2.str());
    EXPECT_EQ(mirrored.controls.focus, direct.focus);
    EXPECT_TRUE(mirrored.controls.shown && mirrored.controls.startVisible);
}

}  // namespace
