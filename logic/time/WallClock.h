#pragma once

namespace tavimor {

// The local wall clock, as the stopwatch sees it: the time of day only, no date.
// An interface so that tests can set the time of day without touching the machine's clock.

struct TimeOfDay {
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59 (60 during a leap second)
    int microsecond = 0;  // 0..999999
};

class WallClock {
public:
    virtual ~WallClock() = default;

    // The current local time of day; each call reads the clock anew.
    virtual TimeOfDay now() const = 0;
};

}  // namespace tavimor
