#pragma once

#include <chrono>

namespace tavimor {

// A clock that measures time passing: the time since an arbitrary fixed point, never set back
// or forward by anyone, and counting the time the machine is suspended where the platform can.
// An interface so that tests can move it apart from the wall clock.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;

    // The time since the clock's fixed point; each call reads the clock anew, and no reading
    // is smaller than an earlier one.
    virtual std::chrono::nanoseconds now() const = 0;
};

}  // namespace tavimor
