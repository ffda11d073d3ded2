#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/TickGate.h"

using namespace tavimor;

namespace {

// Each fact alone that hides the window, and the window seen.
struct SeenCase {
    const char* name;
    WindowVisibility visibility;
    bool seen;
    friend void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }
};

WindowVisibility with(void (*change)(WindowVisibility&)) {
    WindowVisibility v;
    change(v);
    return v;
}

class WindowVisibilityTest : public testing::TestWithParam<SeenCase> {};

TEST_P(WindowVisibilityTest, SeenOnlyWhenEveryFactAllows) {
    EXPECT_EQ(GetParam().visibility.seen(), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Facts, WindowVisibilityTest,
    testing::Values(
        SeenCase{"Shown", WindowVisibility{}, true},
        SeenCase{"Unmapped", with([](WindowVisibility& v) { v.mapped = false; }), false},
        SeenCase{"Minimised", with([](WindowVisibility& v) { v.minimised = true; }), false},
        SeenCase{"NotExposed", with([](WindowVisibility& v) { v.exposed = false; }), false},
        SeenCase{"Cloaked", with([](WindowVisibility& v) { v.cloaked = true; }), false},
        SeenCase{"Locked", with([](WindowVisibility& v) { v.locked = true; }), false},
        SeenCase{"SessionInactive", with([](WindowVisibility& v) { v.sessionActive = false; }),
                 false},
        // Minimised windows are unmapped too on X11; restored, both facts come back.
        SeenCase{"MinimisedAndUnmapped",
                 with([](WindowVisibility& v) { v.minimised = true, v.mapped = false; }), false}),
    [](const testing::TestParamInfo<SeenCase>& info) { return info.param.name; });

// A sequence of what the window tells the gate, and what the gate answers to each: "start",
// "start+tick", "stop" or "-" (nothing to do).
struct Event {
    enum Kind { Enable, Disable, Hide, Show, Lock, Unlock } kind;
};

struct SequenceCase {
    const char* name;
    std::vector<Event::Kind> events;
    std::vector<std::string> steps;
    bool tickingAtEnd;
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

std::string describe(const TickGate::Step& step) {
    if (step.start) return step.tickNow ? "start+tick" : "start";
    if (step.stop) return "stop";
    return "-";
}

class TickGateTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(TickGateTest, TimerRunsOnlyWhileEnabledAndSeen) {
    const SequenceCase& c = GetParam();
    TickGate gate;
    std::vector<std::string> steps;
    for (const Event::Kind kind : c.events) {
        WindowVisibility v = gate.visibility();
        switch (kind) {
            case Event::Enable:
                steps.push_back(describe(gate.setTimerEnabled(true)));
                continue;
            case Event::Disable:
                steps.push_back(describe(gate.setTimerEnabled(false)));
                continue;
            case Event::Hide:
                v.minimised = true;
                break;
            case Event::Show:
                v.minimised = false;
                break;
            case Event::Lock:
                v.locked = true;
                break;
            case Event::Unlock:
                v.locked = false;
                break;
        }
        steps.push_back(describe(gate.setVisibility(v)));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(gate.ticking(), c.tickingAtEnd);
}

using E = Event;
INSTANTIATE_TEST_SUITE_P(
    Sequences, TickGateTest,
    testing::Values(
        // A Start paints its own first display: no extra tick.
        SequenceCase{"StartWhileSeen", {E::Enable}, {"start"}, true},
        SequenceCase{"StoppWhileSeen", {E::Enable, E::Disable}, {"start", "stop"}, false},
        SequenceCase{"MinimisedAndRestoredWhileRunning",
                     {E::Enable, E::Hide, E::Show},
                     {"start", "stop", "start+tick"},
                     true},
        // Timer1 stays enabled: a Start while unseen starts nothing until the window is seen.
        SequenceCase{
            "StartWhileMinimised", {E::Hide, E::Enable, E::Show}, {"-", "-", "start+tick"}, true},
        SequenceCase{"StartAndStoppWhileMinimised",
                     {E::Hide, E::Enable, E::Disable, E::Show},
                     {"-", "-", "-", "-"},
                     false},
        SequenceCase{"HiddenWhileStopped", {E::Hide, E::Show}, {"-", "-"}, false},
        // Two facts hide it: seen again only when both are gone.
        SequenceCase{"LockedWhileMinimised",
                     {E::Enable, E::Hide, E::Lock, E::Show, E::Unlock},
                     {"start", "stop", "-", "-", "start+tick"},
                     true},
        // The same facts told again change nothing.
        SequenceCase{"RepeatedFacts",
                     {E::Enable, E::Show, E::Lock, E::Lock},
                     {"start", "-", "stop", "-"},
                     false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

}  // namespace
