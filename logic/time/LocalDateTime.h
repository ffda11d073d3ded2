#pragma once

#include <ctime>
#include <string>

#include "time/WallClock.h"

namespace tavimor {

// A local calendar date and time of day, to the second: what names a journal session.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The machine's local date and time now (the time zone of the environment).
    static LocalDateTime now();
    // The machine's local date and time at a moment of the system's clock.
    static LocalDateTime at(std::time_t time);

    // "2026-12-13" and "14:03:05": ISO forms, whatever the locale.
    std::string isoDate() const;
    std::string isoTime() const;
};

// "14:03:05": a time of day to the second, in the ISO form of LocalDateTime::isoTime().
std::string isoTime(const TimeOfDay& time);

}  // namespace tavimor
