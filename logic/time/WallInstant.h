#pragma once

#include <cstdint>
#include <optional>

#include "time/LocalDateTime.h"

namespace tavimor {

// A moment of the wall clock, both as UTC and as the local date and time with the offset
// from UTC then in force: what lets a later session count from it across a change of
// daylight-saving time or time zone.
struct WallInstant {
    std::int64_t utcMicroseconds = 0;  // since 1970-01-01 00:00:00 UTC
    int utcOffsetSeconds = 0;          // local time minus UTC
    LocalDateTime local;
    int microsecond = 0;  // of local.second

    // The machine's wall clock now (the time zone of the environment); the window's thread.
    static WallInstant now();
    // The instant of a local date and time with its offset.
    static WallInstant fromLocal(const LocalDateTime& local, int microsecond, int utcOffsetSeconds);
    // The instant `utcMicroseconds`, its local date and time taken at the offset given.
    static WallInstant fromUtc(std::int64_t utcMicroseconds, int utcOffsetSeconds);
    // The instant of a local date and time read with the machine's time zone now (for a
    // journal that kept no offset); none where the date is not one.
    static std::optional<WallInstant> fromMachineLocal(const LocalDateTime& local);
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, int month, int day);

}  // namespace tavimor
