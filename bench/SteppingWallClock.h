#pragma once

#include "WallClock.h"

// A wall clock for benchmarks: every reading lies `stepMicroseconds` after the one before, so
// each tick formats a new elapsed value, as it does while the stopwatch runs. Wraps at midnight.
class SteppingWallClock final : public WallClock {
public:
    explicit SteppingWallClock(long long startMicroseconds = 9LL * 3600 * 1000000,
                               long long stepMicroseconds = 10000)
        : micros_(startMicroseconds), step_(stepMicroseconds) {}

    TimeOfDay now() const override {
        micros_ = (micros_ + step_) % kMicrosPerDay;
        const long long whole = micros_ / 1000000;
        return TimeOfDay{static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                         static_cast<int>(whole % 60), static_cast<int>(micros_ % 1000000)};
    }

private:
    static constexpr long long kMicrosPerDay = 86400LL * 1000000;
    mutable long long micros_;
    long long step_;
};
