/*
 * Turns a moment of the system clock into local calendar fields and prints dates and times of day
 * in fixed ISO shapes. LocalDateTime::isoTime hands its fields to the free isoTime, so both give
 * the same form.
 */
#include "time/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace tavimor {

LocalDateTime LocalDateTime::now() { return at(std::time(nullptr)); }

LocalDateTime LocalDateTime::at(std::time_t time) {
    // Called on the window's thread only, so std::localtime's shared result is safe here.
    const std::tm* local = std::localtime(&time);
    // If localtime cannot convert the moment, the defaults 1970-01-01 00:00:00 come back
    // unchanged.
    LocalDateTime result;
    if (local != nullptr) {
        // tm counts years from 1900 and months from 0, so tm_year 126 and tm_mon 11 become 2026
        // and 12.
        result.year = local->tm_year + 1900;
        result.month = local->tm_mon + 1;
        result.day = local->tm_mday;
        result.hour = local->tm_hour;
        result.minute = local->tm_min;
        result.second = local->tm_sec;
    }
    return result;
}

std::string LocalDateTime::isoDate() const {
    // snprintf cuts the text to the buffer's size and never writes past it.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string LocalDateTime::isoTime() const { return tavimor::isoTime({hour, minute, second}); }

std::string isoTime(const TimeOfDay& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

}  // namespace tavimor
