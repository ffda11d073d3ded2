#pragma once

namespace tavimor {

// Whether a window delivers Timer1's ticks now: only while the watch runs and someone can see
// the window.
//
// A tick only repaints the display line, and a picture nobody can see is wasted, however
// often it comes: a stopwatch is mostly left running out of sight, for hours. So both windows
// keep their platform timer off while the window cannot be seen and tell this gate every fact
// they learn; Timer1 stays enabled as Form1 sees it, and the time is read from the clock at
// each tick, so nothing is lost. When the window can be seen again the gate asks for one tick
// at once, so that the first frame shows the current time; a Start asks for none (it paints
// its own first display).
//
// The facts, each as the platform reports it (a platform that cannot tell leaves the default):
// - mapped: the window is shown and the window system maps it;
// - minimised: minimised (iconic), by the user, the program or the window manager;
// - exposed: some part is on a screen, as the toolkit reports exposure (not so on another
//   workspace, or fully covered where the platform says so);
// - cloaked: the compositor hides it though it is mapped (Windows: DWMWA_CLOAKED);
// - locked: the screen is locked or its saver is on;
// - sessionActive: the session is the one in front (not switched away from).
struct WindowVisibility {
    bool mapped = true;
    bool minimised = false;
    bool exposed = true;
    bool cloaked = false;
    bool locked = false;
    bool sessionActive = true;

    bool operator==(const WindowVisibility&) const = default;

    // Whether someone can see the window by these facts.
    bool seen() const;
};

class TickGate {
public:
    // What the window does to its platform timer after telling the gate a change.
    struct Step {
        bool start = false;    // turn the platform timer on
        bool stop = false;     // turn it off
        bool tickNow = false;  // deliver one tick at once (after `start`)
    };

    // Timer1 on or off, as Form1 turns it.
    Step setTimerEnabled(bool enabled);
    // What the platform now reports; the facts not changed keep their values.
    Step setVisibility(const WindowVisibility& visibility);

    bool timerEnabled() const { return enabled_; }
    const WindowVisibility& visibility() const { return visibility_; }
    // Whether the platform timer should run now.
    bool ticking() const { return ticking_; }

private:
    Step settle(bool catchUp);

    bool enabled_ = false;
    WindowVisibility visibility_;
    bool ticking_ = false;
};

}  // namespace tavimor
