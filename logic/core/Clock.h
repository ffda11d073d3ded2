#pragma once

#include <chrono>
#include <string>

#include "format/LocaleConventions.h"

namespace tavimor {

class MonotonicClock;
class WallClock;

// What a clock reading carries besides its single-precision value: the wall clock's time of
// day unrounded (seconds since midnight, to the microsecond) and the monotonic clock's time,
// both read together with it.
struct ClockMoment {
    double wallSeconds = 0.0;
    std::chrono::nanoseconds monotonic{0};
};

// One reading of the clock: its value and the moment it was taken.
struct ClockReading {
    float seconds = 0.0f;  // since local midnight, 0 <= seconds < 86400
    ClockMoment moment;
};

// The stopwatch's clock readings and their text forms.
//
// A reading is a single-precision number of seconds since local midnight: it is rounded to
// `float` when taken and stays `float`, so its spacing grows through the day (1/128 s in the
// evening). Each reading also reads a monotonic clock, which nobody sets, so that an elapsed
// value can tell whether the wall clock was changed in between (see elapsed()).
// Texts are built without the C library's global locale; only the conventions given apply.
// The clocks must outlive the Clock.
class Clock {
public:
    Clock(const WallClock& wallClock, const MonotonicClock& monotonicClock,
          LocaleConventions conventions);

    // A fresh reading: seconds since local midnight, fraction included, with its moment.
    ClockReading read() const;

    // The time from the reading `start` to the reading `now`. Where the wall clock ran alongside
    // the monotonic clock (to within kSameClockTolerance), it is the single-precision difference
    // now - start, gaining one day when negative (a run across midnight). Where they part, the wall
    // clock was set during the run (a daylight-saving change, an NTP step, a correction by hand) or
    // more than a day passed, and it is the time the monotonic clock measured, rounded to single
    // precision.
    static float elapsed(const ClockReading& start, const ClockReading& now);

    // How far the two clocks may part before the wall clock counts as changed, in seconds.
    static constexpr double kSameClockTolerance = 0.005;

    // The picture "0000.00": rounded to hundredths, at least four integer digits, the user's
    // decimal separator (whole, however many bytes), a leading minus when negative, nothing
    // else. A value that is not a number, is infinite, or whose hundredths pass 9e18 gives
    // "----" separator "--" ("----.--").
    std::string formatElapsed(float seconds) const;

    // The current local time of day in the user's time layout, whole seconds, no date. Keeps
    // the text of the last second asked for, as ticks come many times a second.
    std::string timeOfDayText();

    const LocaleConventions& conventions() const { return conventions_; }

private:
    const WallClock& wallClock_;
    const MonotonicClock& monotonicClock_;
    LocaleConventions conventions_;

    int cachedSecondOfDay_ = -1;
    std::string cachedTimeText_;
};

}  // namespace tavimor
