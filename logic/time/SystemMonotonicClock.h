#pragma once

#include "time/MonotonicClock.h"

namespace tavimor {

// The machine's monotonic clock, including the time spent suspended where the platform counts
// it (CLOCK_BOOTTIME on Linux). It runs at the rate of the wall clock but is never set.
class SystemMonotonicClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds now() const override;
};

}  // namespace tavimor
