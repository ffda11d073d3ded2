#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "time/MonotonicClock.h"
#include "time/WallClock.h"

namespace tavimor {

// A wall clock that shows whatever time of day the test sets, with a monotonic clock beside it
// (monotonic()) for the Clock. Setting the time of day lets the same time pass on the
// monotonic clock, as on a machine whose clock nobody sets: the time forward from the old time
// of day to the new one, across midnight if the new one is earlier. changeSeconds() sets the
// wall clock by hand instead (a clock change: the monotonic clock stays), and pass() lets
// any length of time pass on both.
// Given a call log, it writes "clock" into it at each reading of the wall clock, so a test
// can see where readings fall among other calls.
class FakeWallClock final : public WallClock {
public:
    FakeWallClock() = default;
    explicit FakeWallClock(std::vector<std::string>& callLog) : callLog_(&callLog) {}

    TimeOfDay now() const override {
        if (callLog_ != nullptr) callLog_->push_back("clock");
        const long long whole = micros_ / 1000000;
        return TimeOfDay{static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                         static_cast<int>(whole % 60), static_cast<int>(micros_ % 1000000)};
    }

    const MonotonicClock& monotonic() const { return monotonic_; }

    void set(int hour, int minute, int second, int microsecond = 0) {
        setMicros(((hour * 60LL + minute) * 60 + second) * 1000000 + microsecond);
    }

    // Sets the clock to a number of seconds since midnight, to the microsecond.
    void setSeconds(double seconds) { setMicros(toMicros(seconds)); }

    // Sets the wall clock by hand to a number of seconds since midnight; no time passes.
    void changeSeconds(double seconds) {
        micros_ = (toMicros(seconds) % kMicrosPerDay + kMicrosPerDay) % kMicrosPerDay;
    }

    // Lets time pass on both clocks, any length of time.
    void pass(double seconds) {
        micros_ = (micros_ + toMicros(seconds)) % kMicrosPerDay;
        monotonic_.value += std::chrono::microseconds(toMicros(seconds));
    }

private:
    struct Monotonic final : MonotonicClock {
        std::chrono::nanoseconds now() const override { return value; }
        std::chrono::nanoseconds value = std::chrono::hours(1);
    };

    static constexpr long long kMicrosPerDay = 86400LL * 1000000;
    static long long toMicros(double seconds) {
        return static_cast<long long>(seconds * 1e6 + (seconds < 0 ? -0.5 : 0.5));
    }

    void setMicros(long long micros) {
        micros %= kMicrosPerDay;
        const long long forward = (micros - micros_ + kMicrosPerDay) % kMicrosPerDay;
        monotonic_.value += std::chrono::microseconds(forward);
        micros_ = micros;
    }

    long long micros_ = 0;
    Monotonic monotonic_;
    std::vector<std::string>* callLog_ = nullptr;
};

}  // namespace tavimor
