#pragma once

#include <string>

#include "LocaleConventions.h"

class WallClock;

// The stopwatch's clock readings and their text forms.
//
// A reading is a single-precision number of seconds since local midnight: it is rounded to
// `float` when taken and stays `float`, so its spacing grows through the day (1/128 s in the
// evening). Elapsed values are differences of two readings, also in single precision.
// Texts are built without the C library's global locale; only the conventions given apply.
class Clock {
public:
    Clock(const WallClock& wallClock, LocaleConventions conventions);

    // Seconds since local midnight, fraction included, 0 <= reading < 86400; reads anew.
    float secondsSinceMidnight() const;

    // `now` minus `start` in single precision; a difference across midnight gains one day.
    static float elapsed(float start, float now);

    // The picture "0000.00": rounded to hundredths, at least four integer digits, the user's
    // decimal separator, a leading minus when negative, nothing else.
    std::string formatElapsed(float seconds) const;

    // The current local time of day in the user's time layout, whole seconds, no date.
    std::string timeOfDayText() const;

private:
    const WallClock& wallClock_;
    LocaleConventions conventions_;

    // The time-of-day text changes once a second; ticks come every 10 ms.
    mutable int cachedSecondOfDay_ = -1;
    mutable std::string cachedTimeText_;
};
