#include "time/SystemMonotonicClock.h"

#include <time.h>

namespace tavimor {

namespace {

// Linux counts suspended time in CLOCK_BOOTTIME; other POSIX systems have the plain clock.
#ifdef CLOCK_BOOTTIME
constexpr clockid_t kClock = CLOCK_BOOTTIME;
#else
constexpr clockid_t kClock = CLOCK_MONOTONIC;
#endif

}  // namespace

std::chrono::nanoseconds SystemMonotonicClock::now() const {
    timespec t{};
    clock_gettime(kClock, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace tavimor
