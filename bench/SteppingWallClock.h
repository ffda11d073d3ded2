#pragma once

#include <chrono>

#include "time/MonotonicClock.h"
#include "time/WallClock.h"

namespace tavimor {

// A wall clock for benchmarks: every reading lies `stepMicroseconds` after the one before, so
// each tick formats a new elapsed value, as it does while the stopwatch runs. Wraps at midnight.
// Its monotonic() clock shows the same time passing, so no clock change is ever seen.
class SteppingWallClock final : public WallClock {
public:
    explicit SteppingWallClock(long long startMicroseconds = 9LL * 3600 * 1000000,
                               long long stepMicroseconds = 10000)
        : micros_(startMicroseconds), step_(stepMicroseconds), monotonic_(*this) {}

    TimeOfDay now() const override {
        micros_ = (micros_ + step_) % kMicrosPerDay;
        passed_ += step_;
        const long long whole = micros_ / 1000000;
        return TimeOfDay{static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                         static_cast<int>(whole % 60), static_cast<int>(micros_ % 1000000)};
    }

    const MonotonicClock& monotonic() const { return monotonic_; }

private:
    struct Monotonic final : MonotonicClock {
        explicit Monotonic(const SteppingWallClock& wall) : wall_(wall) {}
        std::chrono::nanoseconds now() const override {
            return std::chrono::microseconds(wall_.passed_);
        }
        const SteppingWallClock& wall_;
    };

    static constexpr long long kMicrosPerDay = 86400LL * 1000000;
    mutable long long micros_;
    mutable long long passed_ = 0;
    long long step_;
    Monotonic monotonic_;
};

}  // namespace tavimor
