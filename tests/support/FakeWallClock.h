#pragma once

#include <string>
#include <vector>

#include "WallClock.h"

// A wall clock that shows whatever time of day the test sets. Given a call log, it writes
// "clock" into it at each reading, so a test can see where readings fall among other calls.
class FakeWallClock final : public WallClock {
public:
    FakeWallClock() = default;
    explicit FakeWallClock(std::vector<std::string>& callLog) : callLog_(&callLog) {}

    TimeOfDay now() const override {
        if (callLog_ != nullptr) callLog_->push_back("clock");
        return time_;
    }

    void set(int hour, int minute, int second, int microsecond = 0) {
        time_ = TimeOfDay{hour, minute, second, microsecond};
    }

    // Sets the clock to a number of seconds since midnight, to the microsecond.
    void setSeconds(double seconds) {
        const long long micros = static_cast<long long>(seconds * 1e6 + 0.5);
        const long long whole = micros / 1000000;
        set(static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
            static_cast<int>(whole % 60), static_cast<int>(micros % 1000000));
    }

private:
    TimeOfDay time_;
    std::vector<std::string>* callLog_ = nullptr;
};
