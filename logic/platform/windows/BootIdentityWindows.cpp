#include "time/BootIdentity.h"

#include <windows.h>

#include <cstdio>

namespace tavimor {

std::string bootIdentity() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER hundreds{};
    hundreds.LowPart = now.dwLowDateTime;
    hundreds.HighPart = now.dwHighDateTime;
    // The wall clock less the time since boot, rounded to the minute: the drift of the two
    // clocks over a boot stays far below that.
    const ULONGLONG sinceBoot = GetTickCount64() * 10000ULL;
    ULONGLONG boot = hundreds.QuadPart - sinceBoot;
    constexpr ULONGLONG kMinute = 60ULL * 10000000ULL;
    boot = (boot + kMinute / 2) / kMinute * kMinute;
    ULARGE_INTEGER at{};
    at.QuadPart = boot;
    FILETIME bootTime{at.LowPart, at.HighPart};
    SYSTEMTIME t{};
    if (!FileTimeToSystemTime(&bootTime, &t)) return {};
    char text[40];
    std::snprintf(text, sizeof text, "boot-time:%04u%02u%02uT%02u%02uZ", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute);
    return text;
}

}  // namespace tavimor
