/*
 * Reads the local time of day from the system clock: whole seconds go through localtime_r, and the
 * rest is kept as microseconds.
 */
#include "time/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace tavimor {

TimeOfDay SystemWallClock::now() const {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // floor keeps the remainder at or above zero, so microsecond stays within 0 to 999999 even for
    // times before the epoch.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const std::time_t t = static_cast<std::time_t>(wholeSeconds.count());

    std::tm local{};
    localtime_r(&t, &local);

    TimeOfDay result;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.microsecond =
        static_cast<int>(duration_cast<microseconds>(sinceEpoch - wholeSeconds).count());
    return result;
}

}  // namespace tavimor
