/*
 * Converts between UTC microseconds since 1970 and a local calendar date and time with its UTC
 * offset. now() reads the system clock and the environment's time zone. fromLocal and fromUtc work
 * out one side from the other by plain arithmetic on the offset given. fromMachineLocal asks
 * mktime for the offset. daysFromCivil, and its inverse inside fromUtc, carry the calendar
 * arithmetic.
 */
#include "time/WallInstant.h"

#include <chrono>
#include <ctime>

namespace tavimor {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;

// Counts the seconds since 1970 that the fields would mean if read as UTC; taking away the true
// UTC seconds leaves the offset.
std::int64_t secondsOf(const LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

// Counts in 400-year eras of 146097 days, with years that start in March so the leap day falls
// last; day 0 of era 0 is 0000-03-01, 719468 days before 1970-01-01. Example: 1970-01-01 gives y
// 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(int year, int month, int day) {
    // Howard Hinnant's algorithm.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so a negative year is shifted by 399 first to floor
    // into the right era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

WallInstant WallInstant::now() {
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Uses floor division, so a moment before 1970, such as -1 microsecond, gives second -1 and
    // microsecond 999999, not second 0.
    const std::time_t seconds = static_cast<std::time_t>(
        since >= 0 ? since / kMicrosPerSecond : (since - kMicrosPerSecond + 1) / kMicrosPerSecond);
    WallInstant instant;
    instant.utcMicroseconds = since;
    instant.microsecond =
        static_cast<int>(since - static_cast<std::int64_t>(seconds) * kMicrosPerSecond);
    // On the window's thread only, so the C library's shared results are safe here.
    const std::tm* local = std::localtime(&seconds);
    // If no local time can be had, the instant keeps its UTC value and microsecond, but local
    // stays 1970-01-01 and the offset stays zero.
    if (local == nullptr) return instant;
    instant.local = fromTm(*local);
    // Local fields read as UTC, minus the true UTC seconds, give the offset: 3600 in a zone one
    // hour east of UTC.
    instant.utcOffsetSeconds =
        static_cast<int>(secondsOf(instant.local) - static_cast<std::int64_t>(seconds));
    return instant;
}

WallInstant WallInstant::fromLocal(const LocalDateTime& local, int microsecond,
                                   int utcOffsetSeconds) {
    WallInstant instant;
    instant.local = local;
    instant.microsecond = microsecond;
    instant.utcOffsetSeconds = utcOffsetSeconds;
    // Local seconds minus the offset give UTC, so an offset of -18000 (five hours west) adds five
    // hours.
    instant.utcMicroseconds =
        (secondsOf(local) - utcOffsetSeconds) * kMicrosPerSecond + microsecond;
    return instant;
}

WallInstant WallInstant::fromUtc(std::int64_t utcMicroseconds, int utcOffsetSeconds) {
    // Shifts to local time first, then splits into whole seconds and a non-negative microsecond,
    // then into days and a second within the day, flooring both for instants before 1970.
    const std::int64_t micros = utcMicroseconds + std::int64_t{utcOffsetSeconds} * kMicrosPerSecond;
    std::int64_t seconds = micros / kMicrosPerSecond;
    std::int64_t micro = micros % kMicrosPerSecond;
    if (micro < 0) {
        micro += kMicrosPerSecond;
        --seconds;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    // Howard Hinnant's algorithm, the inverse of daysFromCivil.
    const std::int64_t z = days + 719468;
    // Walks back through the era, the year of the era, the day of the March-based year, then the
    // month; mp 10 and 11 are January and February of the next year. Example: days 0 gives z
    // 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, and so 1970-01-01.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    WallInstant instant;
    instant.utcMicroseconds = utcMicroseconds;
    instant.utcOffsetSeconds = utcOffsetSeconds;
    instant.local = {year,
                     month,
                     day,
                     static_cast<int>(inDay / 3600),
                     static_cast<int>(inDay / 60 % 60),
                     static_cast<int>(inDay % 60)};
    instant.microsecond = static_cast<int>(micro);
    return instant;
}

std::optional<WallInstant> WallInstant::fromMachineLocal(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // -1 lets mktime decide whether daylight-saving time was in force on that date, so the offset
    // found matches it.
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // The microsecond is 0 because LocalDateTime holds whole seconds only.
    return fromLocal(local, 0, static_cast<int>(secondsOf(local) - seconds));
}

}  // namespace tavimor
