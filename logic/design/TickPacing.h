#pragma once

namespace tavimor {

// How often a window delivers the ticks of Timer1, whose design interval is 10 ms.
//
// A screen shows a new picture once a frame, so a tick between two frames is never seen, and
// each tick wakes the program. The window therefore delivers the ticks at the pace of its
// screen: every tick lies a whole number of frames after the one before, as many frames as
// fit into 1/30 s, so that at least 30 ticks arrive a second and the hundredths still run.
// Each delivered tick reads the clock afresh, so the display is current at every one.
//
// `refreshHz` is the screen's refresh rate; 0 or less (unknown) counts as 60 Hz. A rate a
// little below a multiple of 30 (59.94 Hz) still counts as that multiple. The result, in whole
// milliseconds, is never below `designIntervalMs` and never above 33 ms (30 ticks a second).
int tickDeliveryInterval(int designIntervalMs, double refreshHz);

// The same pace to a fraction of a millisecond, for a timer that can keep it: exactly that
// whole number of frames (33.33 ms at 60 Hz, 33.37 ms at 59.94 Hz; 1/30 s on a screen slower
// than 30 Hz), never below `designIntervalMs`. tickDeliveryInterval() is this cut to whole
// milliseconds and to 33.
double tickPeriodMs(int designIntervalMs, double refreshHz);

}  // namespace tavimor
