#include "time/SystemWallClock.h"

#include <windows.h>

namespace tavimor {

// The local time as Windows keeps it (time zone and daylight saving from the user's settings),
// to the millisecond.
TimeOfDay SystemWallClock::now() const {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    TimeOfDay result;
    result.hour = local.wHour;
    result.minute = local.wMinute;
    result.second = local.wSecond;
    result.microsecond = local.wMilliseconds * 1000;
    return result;
}

}  // namespace tavimor
